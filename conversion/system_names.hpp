#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tintora::conversion {

// The system number (1 to 9) that a command-line text names, or nothing. Accepted: the names of
// the systems table in any letter case ("RGB", "rgb", "L*a*b*", "yxy", "LCh(ab)"), the short
// forms "Lab", "Luv", "LCh" and "LChab" (LCh(ab)) and "LChuv" (any case), and the single digits
// "1" to "9". Nothing else: no blanks around, no signs or leading zeros, no prefixes of names.
std::optional<int> system_from_text(std::string_view text) noexcept;

// The table lookup behind system_from_packed, for any text of 0 to 8 bytes.
int system_from_packed_name(std::uint64_t bytes, std::size_t length) noexcept;

// The same for a text of 1 to 8 bytes given packed into an integer, its first byte lowest and
// zero bytes above its last: the batch converter's form, which has the bytes in a word already.
// 0 when the text names no system (a plain int: an optional would go through memory). A digit,
// as most batch files give the systems, is its system without the lookup.
inline int system_from_packed(std::uint64_t bytes, std::size_t length) noexcept
{
    if (length == 1 && bytes - '1' < 9) {
        return static_cast<int>(bytes - '0');
    }
    return system_from_packed_name(bytes, length);
}

}  // namespace tintora::conversion
