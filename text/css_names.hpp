#pragma once

#include "text/hex_colour.hpp"

#include <optional>
#include <span>
#include <string_view>

// The colour keywords of CSS Color 4.
namespace tintora::text {

struct NamedColour {
    std::string_view name;  // lowercase
    RgbBytes rgb;
};

// The colour a CSS named colour stands for, given its name in lowercase ("rebeccapurple"), or
// nothing for any other name. "transparent" is not among them: it is a colour of its own kind.
std::optional<RgbBytes> named_colour(std::string_view lowercase_name) noexcept;

// Whether a lowercase name is one of CSS's colours that only a page can resolve: currentcolor,
// which is the page's text colour, and the system colours (canvas, buttonface and the
// deprecated ones such as threedface), which are the user's and the browser's.
bool is_page_colour_name(std::string_view lowercase_name) noexcept;

// The 148 named colours, in alphabetical order.
std::span<const NamedColour> named_colours() noexcept;

}  // namespace tintora::text
