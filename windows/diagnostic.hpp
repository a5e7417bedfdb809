#pragma once

#include <string_view>

namespace tintora::windows {

// The desktop program's name, which begins each line it writes on standard error.
inline constexpr std::string_view program_name = "tintora";

// Writes "tintora: <message>" and a line break on standard error, at once.
void report(std::string_view message);

}  // namespace tintora::windows
