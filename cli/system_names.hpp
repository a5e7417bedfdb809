#pragma once

#include <optional>
#include <string_view>

namespace cli {

// The system number (1 to 7) that a command-line text names, or nothing. Accepted: the names of
// the systems table in any letter case ("RGB", "rgb", "L*a*b*", "yxy"), the short forms "Lab"
// and "Luv" (any case), and the single digits "1" to "7". Nothing else: no blanks around, no
// signs or leading zeros, no prefixes of names.
std::optional<int> system_from_text(std::string_view text) noexcept;

}  // namespace cli
