/*
 * Runs a batch conversion: a LineReader draws bytes through FlushingSource, which empties both
 * buffers before every read of the real input. Each line is then rejected as too long, skipped as
 * blank or comment, or split into fields and read as a Request, converted by run_cycle, and
 * written as one row to `out` by append_row. Rejections go to `err`, prefixed with the line
 * number. The header is written before any row, and the final flush of `out` decides which single
 * failure, if any, is reported.
 */
#include "cli/batch.hpp"

#include "conversion/fixed_text.hpp"
#include "conversion/systems.hpp"

#include <cstring>
#include <string>
#include <variant>

namespace cli {
namespace {

constexpr std::string_view program_prefix = "tintora-convert: ";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Empties both output buffers before the reader waits for more input, and notes whether the
// input ended on an error.
class FlushingSource final : public ByteSource {
public:
    FlushingSource(ByteSource& source, OutputBuffer& out, OutputBuffer& err)
        : m_source(source), m_out(out), m_err(err)
    {
    }
    std::size_t read(char* buffer, std::size_t size) override
    {
        // Diagnostics go out before results, so a message about a line shows up no later than the
        // rows read with it.
        m_err.flush();
        if (!m_out.flush()) {
            // A zero makes the reader see the end of input; m_failed keeps its last value, and
            // run_batch learns of the stop from out.failed().
            return 0;  // nobody reads the results any more: stop
        }
        const std::size_t got = m_source.read(buffer, size);
        // Only an empty read on a source that reports an error counts; a clean end of input leaves
        // this false.
        m_failed = got == 0 && !m_source.error().empty();
        return got;
    }
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    ByteSource& m_source;
    OutputBuffer& m_out;
    OutputBuffer& m_err;
    bool m_failed = false;
};

void append_line_number(OutputBuffer& err, std::uint64_t number)
{
    err.append(program_prefix);
    err.append("line ");
    err.append(std::to_string(number));
    err.append(": ");
}

}  // namespace

void append_row(OutputBuffer& out, const Request& request, const conversion::CycleResult& result)
{
    // Two names, ten numbers, the sample colour and fourteen separators at most.
    constexpr std::size_t max_row_length = 2 * 8 + 10 * conversion::fixed_text_capacity + 8 + 14;
    static_assert(max_row_length <= OutputBuffer::min_capacity);
    // One reserve for the longest row lets the writes through `p` go unchecked, and commit(p) then
    // keeps just the bytes used; the static_assert above makes sure the buffer can always give
    // that much.
    char* p = out.reserve(max_row_length);
    const auto text = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    const auto fixed = [&p](double value, int decimals) {
        *p++ = '\t';
        p = conversion::write_fixed(p, value, decimals);
    };
    text(conversion::system_row(request.source).name);
    *p++ = '\t';
    text(conversion::system_row(request.target).name);
    for (const double v : request.values) {
        fixed(v, 2);
    }
    for (const double v : result.target) {
        fixed(v, 2);
    }
    if (result.uv) {
        fixed(result.uv->u, 2);
        fixed(result.uv->v, 2);
    } else {
        // Two empty fields keep the later columns in place when there is no u,v pair.
        text("\t\t");
    }
    *p++ = '\t';
    text(result.sample_color);
    fixed(result.dw, 1);
    fixed(result.purity, 4);  // nan whenever the wavelength is
    text(result.fitted ? "\t1\n" : "\t0\n");
    out.commit(p);
}

BatchSummary run_batch(ByteSource& in, OutputBuffer& out, OutputBuffer& err,
                       const BatchOptions& options)
{
    BatchSummary summary;
    FlushingSource source(in, out, err);
    LineReader reader(source, options.max_line_length, options.buffer_size);
    out.append(batch_header);
    Line line;
    while (reader.next(line)) {
        if (out.failed() || source.failed()) {
            // Nobody takes the results, or the input broke off: what is left is no line.
            break;
        }
        if (line.too_long) {
            append_line_number(err, line.number);
            err.append("longer than ");
            err.append(std::to_string(reader.max_length()));
            err.append(" bytes\n");
            ++summary.rejected;
            continue;
        }
        std::string_view text = line.text;
        // The mark is stripped only from the first line, so one later in the input stays part of
        // the text.
        if (line.number == 1 && text.starts_with(byte_order_mark)) {
            text.remove_prefix(byte_order_mark.size());
        }
        if (is_skipped_line(text)) {
            continue;
        }
        const Fields fields = split_fields(text);
        const std::variant<Request, Rejection> read = read_request(fields, options.checked);
        if (const auto* request = std::get_if<Request>(&read)) {
            const auto [k1, l1, m1] = request->values;
            const conversion::CycleResult result =
                conversion::run_cycle(request->source, request->target, k1, l1, m1);
            append_row(out, *request, result);
            // The diagram gets colours in input order, one for each converted line only.
            if (options.diagram != nullptr) {
                options.diagram->add(result.xy, result.sample_color);
            }
            ++summary.converted;
        } else {
            append_line_number(err, line.number);
            err.append(describe(std::get<Rejection>(read), fields));
            err.append('\n');
            ++summary.rejected;
        }
    }
    summary.output_failed = !out.flush();
    // An input failure counts only when the output could be flushed, so at most one of the two
    // messages below is written.
    summary.input_failed = !summary.output_failed && source.failed();
    if (summary.output_failed) {
        err.append(program_prefix);
        err.append("cannot write the results: ");
        err.append(out.error());
        err.append('\n');
    } else if (summary.input_failed) {
        err.append(program_prefix);
        err.append("cannot read the input: ");
        err.append(in.error());
        err.append('\n');
    }
    // The failure message was appended after the last flush inside the loop, so this flush is
    // needed for it to appear.
    err.flush();
    return summary;
}

}  // namespace cli
