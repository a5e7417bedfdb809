#pragma once

#include <cstddef>
#include <string_view>

// UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates (U+D800 to U+DFFF), nothing
// above U+10FFFF, no sequence cut short.
namespace tintora::text {

// The length (1 to 4) of the well-formed sequence that starts at bytes[at], or 0 if the bytes
// there are not one. `at` must lie inside `bytes`.
[[nodiscard]] std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) noexcept;

[[nodiscard]] bool is_valid_utf8(std::string_view bytes) noexcept;

}  // namespace tintora::text
