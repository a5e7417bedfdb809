#pragma once

#include "cli/requests/difference.hpp"
#include "cli/requests/padded_line.hpp"
#include "cli/requests/request.hpp"

namespace tintora::cli {

// The request of a line in the shape nearly every batch line has, read a word at a time: five
// fields with the separators of split_fields between them and blanks around them, two system
// names of at most seven bytes and three decimal values that fit Clinger's fast path (an
// optional sign; digits with an optional point, which read as one whole number are at most
// 2^53; an optional exponent of at most four digits; at most 22 places of scale in all), in
// range where `checked`. The request is written to `request`; false for any other line, which
// read_request(split_fields(line), checked) then reads or refuses; whatever this gives, that
// gives too.
bool read_padded_request(PaddedLine line, bool checked, Request& request) noexcept;

// The same for a difference's line in its common shape: two colours, each a system name and
// three such values or HEX and a hex colour of at most seven bytes ("#rrggbb"), with the
// separators of split_fields between them and blanks around them, both in range where
// `checked`. False for any other line, which read_difference(split_fields(line), checked) then
// reads or refuses; whatever this gives, that gives too.
bool read_padded_difference(PaddedLine line, bool checked, DifferenceRequest& request) noexcept;

}  // namespace tintora::cli
