#pragma once

#include <string_view>

namespace tintora::cli {

// The tool's name, which begins each of its diagnostics: "tintora-convert: line 7: ...".
inline constexpr std::string_view program_name = "tintora-convert";

}  // namespace tintora::cli
