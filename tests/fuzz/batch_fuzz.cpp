// libFuzzer target: the batch converter, from bytes in to rows and diagnostics out, with the
// whole conversion of every accepted line.
//
// The first byte chooses the options: bit 0 unchecked, bits 1-3 how many bytes a read hands
// over (0: as many as asked), bit 4 a line maximum of 16 bytes and a buffer of 20 instead of
// 4096 and 64 KiB, so that the over-long paths are reached by short inputs, bit 5 the
// chromaticity diagram's construction, bit 6 lines of colour differences (--difference) instead
// of conversions. The rest is the input. Every row must have the fourteen columns (nine for a
// difference), in the header's shape; rows and diagnostics must add up to the summary; three
// threads must give the same bytes as one; the diagram gets every converted colour and is one
// whole document.
#include "cli/batch/batch.hpp"
#include "cli/batch/byte_stream.hpp"
#include "cli/requests/difference.hpp"
#include "diagram/chromaticity_diagram.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tintora {
namespace {

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

std::size_t count_lines(std::string_view text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool is_hex_colour(std::string_view s)
{
    return s.size() == 7 && s[0] == '#' && std::all_of(s.begin() + 1, s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Whether the SVG holds "nan" or "inf" as a number: after a quote, comma, blank or minus, and
// before a quote, comma or blank ("dominant" is a word, not a number).
bool has_non_finite_number(std::string_view svg)
{
    constexpr std::string_view before = "\", -";
    constexpr std::string_view after = "\", ";
    for (const std::string_view word : {"nan", "inf"}) {
        for (std::size_t at = svg.find(word); at != std::string_view::npos;
             at = svg.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            if (at > 0 && before.find(svg[at - 1]) != std::string_view::npos && end < svg.size() &&
                after.find(svg[end]) != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

void check_row(std::string_view row)
{
    std::string_view columns[14];
    std::size_t n = 0;
    for (std::size_t start = 0;;) {
        const std::size_t tab = row.find('\t', start);
        check(n < 14);
        columns[n++] = row.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (tab == std::string_view::npos) {
            break;
        }
        start = tab + 1;
    }
    check(n == 14);
    check(is_hex_colour(columns[10]));
    check(columns[13] == "0" || columns[13] == "1");
    check(columns[8].empty() == columns[9].empty());  // u and v come together
    check(columns[12] != "nan" || columns[11] == "nan");
    for (std::size_t i = 2; i < 8; ++i) {
        check(!columns[i].empty());
    }
}

// A difference's row: nine numbers, none empty.
void check_difference_row(std::string_view row)
{
    std::size_t columns = 1;
    for (std::size_t start = 0, tab; (tab = row.find('\t', start)) != std::string_view::npos;
         start = tab + 1) {
        check(tab > start);
        ++columns;
    }
    check(columns == 9 && !row.empty() && row.back() != '\t');
}

}  // namespace
}  // namespace tintora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tintora;
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool small = (flags & 0x10) != 0;
    const bool difference = (flags & 0x40) != 0;
    diagram::ChromaticityDiagram diagram;
    const cli::BatchOptions options{.checked = (flags & 1) == 0,
                                    .difference = difference,
                                    .max_line_length = small ? 16u : 4096u,
                                    .buffer_size = small ? 20u : 64u * 1024u,
                                    .diagram = difference ? nullptr : &diagram};

    cli::MemorySource source(input, (flags >> 1) & 7u);
    cli::StringSink out_sink;
    cli::StringSink err_sink;
    cli::OutputBuffer out(out_sink);
    cli::OutputBuffer err(err_sink);
    const cli::BatchSummary summary = cli::run_batch(source, out, err, options);

    cli::MemorySource threaded_source(input, (flags >> 1) & 7u);
    cli::StringSink threaded_out_sink;
    cli::StringSink threaded_err_sink;
    cli::OutputBuffer threaded_out(threaded_out_sink);
    cli::OutputBuffer threaded_err(threaded_err_sink);
    diagram::ChromaticityDiagram threaded_diagram;
    cli::BatchOptions threaded = options;
    threaded.jobs = 3;
    threaded.diagram = difference ? nullptr : &threaded_diagram;
    const cli::BatchSummary threaded_summary =
        cli::run_batch(threaded_source, threaded_out, threaded_err, threaded);
    check(threaded_out_sink.text() == out_sink.text());
    check(threaded_err_sink.text() == err_sink.text());
    check(threaded_summary.converted == summary.converted &&
          threaded_summary.rejected == summary.rejected);

    const std::string& text = out_sink.text();
    check(text.starts_with(difference ? cli::difference_header : cli::batch_header));
    check(text.empty() || text.back() == '\n');
    check(!summary.input_failed && !summary.output_failed);
    check(count_lines(text) == 1 + summary.converted);
    check(count_lines(err_sink.text()) == summary.rejected);
    check(summary.converted + summary.rejected <= count_lines(input) + 1);
    std::size_t start = text.find('\n') + 1;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view row = std::string_view(text).substr(start, end - start);
        if (difference) {
            check_difference_row(row);
        } else {
            check_row(row);
        }
    }
    if (difference) {
        return 0;
    }
    check(diagram.colours() == summary.converted);
    const std::string svg = diagram.svg((flags & 0x20) != 0);
    check(threaded_diagram.svg((flags & 0x20) != 0) == svg);
    check(svg.starts_with("<?xml ") && svg.ends_with("</svg>\n"));
    check(!has_non_finite_number(svg));
    return 0;
}
