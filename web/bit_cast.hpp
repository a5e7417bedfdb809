#pragma once

// std::bit_cast (C++20, <bit>) for a standard library without it: the libc++ 14 of Debian's
// emscripten, which builds the WebAssembly. The core takes a double's bits with it; clang 14 has
// the builtin that standard libraries make it of. Included before every source of the web build
// (CMakeLists.txt).
#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From> constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
