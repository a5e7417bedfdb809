#pragma once

#include "cli/batch/byte_stream.hpp"
#include "cli/requests/difference.hpp"
#include "cli/requests/request.hpp"
#include "conversion/cycle.hpp"
#include "conversion/systems.hpp"
#include "text/fixed_text.hpp"

#include <cstddef>
#include <string_view>

// The rows of a batch: a header line, then a row a request, tab-separated.
namespace tintora::cli {

// The header line of a conversion batch, line break included. K2, L2 and M2 are the target's
// three values, named as the program names its value slots (K, L, M for the first, second and
// third value; 1 for the source, 2 for the target).
inline constexpr std::string_view batch_header =
    "source\ttarget\tv1\tv2\tv3\tK2\tL2\tM2\tu\tv\thex\tdw\tpurity\tfitted\n";

// The header line of a --difference batch, line break included.
inline constexpr std::string_view difference_header =
    "L1\ta1\tb1\tL2\ta2\tb2\tcie76\tcie94\tciede2000\n";

// The longest result row: two names, ten numbers, the sample colour and fourteen separators.
inline constexpr std::size_t max_row_length =
    2 * conversion::longest_system_name + 10 * text::fixed_text_capacity + 8 + 14;

// The longest difference row: nine numbers and their separators.
inline constexpr std::size_t max_difference_row_length = 9 * text::fixed_text_capacity + 9;
static_assert(max_difference_row_length <= max_row_length);

// A row always fits into an output buffer's room.
static_assert(max_row_length <= OutputBuffer::min_capacity);

// Writes the result row of one request, line break included, to `out`, which must have room
// for max_row_length characters; returns the end of what was written. The columns are those of
// batch_header: the system names, the values typed and the target values with two decimals,
// u′·100 and v′·100 with two decimals for a L*u*v* or LCh(uv) target (else empty), the sample
// colour, the dominant wavelength with one decimal, the excitation purity with four (nan where
// the wavelength is nan) and 0 or 1 for the gamut fit.
char* write_row(char* out, const Request& request, const conversion::CycleResult& result);

// Appends the result row of one request.
void append_row(OutputBuffer& out, const Request& request, const conversion::CycleResult& result);

// Writes the row of one pair, line break included (the two colours' L*a*b* with two decimals,
// the differences with four), to `out`, which must have room for max_difference_row_length
// characters; returns the end of what was written.
char* write_difference_row(char* out, const Difference& difference);

}  // namespace tintora::cli
