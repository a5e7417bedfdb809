#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintora::text {

// The most characters of a text that a diagnostic shows.
inline constexpr std::size_t quoted_characters = 200;

// A text quoted for a diagnostic: in double quotes, with quotes and backslashes escaped, control
// characters as \n, \t, \r or \xNN, bytes that are not valid UTF-8 as \xNN, and characters a
// terminal would not show or that would reorder what it shows (the byte-order mark, zero-width
// characters, bidirectional controls) as \u{XXXX}.
// A text of up to `quoted_characters` characters is quoted whole. Of a longer one only the first
// `quoted_characters` are quoted, and the closing quote is followed by how many characters were
// left out: ... (and 119,800 more characters), or ... (and 1 more character). A character is a
// UTF-8 sequence or a byte that is not part of one, and is quoted whole or not at all, its
// escape too.
std::string quote_text(std::string_view text);

}  // namespace tintora::text
