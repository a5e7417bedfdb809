/*
 * Gathers batch lines into one block, converts them, and collects the result rows and diagnostics.
 * Each added line's bytes go onto the end of one shared buffer, and an entry records where they
 * sit. convert then walks the entries in input order. Blank and comment lines are dropped, and
 * each other line is tried first by the one-pass reader and then by field splitting. A line that
 * reads becomes a row in m_rows; one that fails becomes a diagnostic line. clear empties
 * everything before the next block but leaves m_rows allocated.
 */
#include "cli/block.hpp"

#include "cli/program.hpp"

#include <cstring>
#include <variant>

namespace cli {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// A tab, then the value with a number of decimals fixed when compiled.
template <int decimals> char* tab_fixed(char* p, double value)
{
    *p++ = '\t';
    // Returns the end of the digits written, so calls chain along one buffer.
    return conversion::write_fixed<decimals>(p, value);
}

}  // namespace

// Writes no terminating NUL. The caller must leave max_row_length bytes of room.
char* write_row(char* p, const Request& request, const conversion::CycleResult& result)
{
    const auto text = [&p](std::string_view s) {
        std::memcpy(p, s.data(), s.size());
        p += s.size();
    };
    text(conversion::system_row(request.source).name);
    *p++ = '\t';
    text(conversion::system_row(request.target).name);
    for (const double v : request.values) {
        p = tab_fixed<2>(p, v);
    }
    for (const double v : result.target) {
        p = tab_fixed<2>(p, v);
    }
    if (result.uv) {
        p = tab_fixed<2>(p, result.uv->u);
        p = tab_fixed<2>(p, result.uv->v);
    } else {
        // Two tabs keep the u and v columns present but empty, so every row has the header's
        // fourteen columns.
        text("\t\t");
    }
    *p++ = '\t';
    text(result.sample_color);
    p = tab_fixed<1>(p, result.dw);
    p = tab_fixed<4>(p, result.purity);  // nan whenever the wavelength is
    text(result.fitted ? "\t1\n" : "\t0\n");
    return p;
}

// Only m_rows_used goes back to zero. m_rows keeps its size, and the next block's rows overwrite
// it.
void Block::clear()
{
    m_bytes.clear();
    m_lines.clear();
    m_rows_used = 0;
    m_colours.clear();
    m_diagnostics.clear();
    m_converted = 0;
    m_rejected = 0;
}

void Block::add(const Line& line)
{
    // Stores an offset rather than a pointer, because a later append may move m_bytes and leave
    // pointers dangling.
    m_lines.push_back({m_bytes.size(), line.text.size(), line.number, line.too_long});
    m_bytes.append(line.text);
}

void Block::reject(std::uint64_t number, std::string_view reason)
{
    m_diagnostics += program_name;
    m_diagnostics += ": line ";
    m_diagnostics += std::to_string(number);
    m_diagnostics += ": ";
    m_diagnostics += reason;
    m_diagnostics += '\n';
    ++m_rejected;
}

void Block::convert(const LineRules& rules)
{
    for (const Entry& line : m_lines) {
        if (line.too_long) {
            // A too-long line's text is never parsed; only its number is reported.
            reject(line.number, "longer than " + std::to_string(rules.max_line_length) + " bytes");
            continue;
        }
        std::string_view text(m_bytes.data() + line.offset, line.length);
        if (line.number == 1 && text.starts_with(byte_order_mark)) {
            text.remove_prefix(byte_order_mark.size());
        }
        if (is_skipped_line(text)) {
            continue;
        }
        // Nearly every line is plain and read in one pass; any other goes the long way.
        if (const std::optional<Request> plain = read_plain_request(text, rules.checked)) {
            add_row(*plain, rules.keep_colours);
            continue;
        }
        const Fields fields = split_fields(text);
        const std::variant<Request, Rejection> read = read_request(fields, rules.checked);
        if (const auto* request = std::get_if<Request>(&read)) {
            add_row(*request, rules.keep_colours);
        } else {
            reject(line.number, describe(std::get<Rejection>(read), fields));
        }
    }
}

void Block::add_row(const Request& request, bool keep_colour)
{
    const auto [k1, l1, m1] = request.values;
    const conversion::CycleResult result =
        conversion::run_cycle(request.source, request.target, k1, l1, m1);
    // Before each row, makes sure there is room for the longest row. From empty, the size becomes
    // max_row_length; after a 60-byte row, only max_row_length - 60 remain, so the size grows to 3
    // * max_row_length.
    if (m_rows.size() - m_rows_used < max_row_length) {
        m_rows.resize(2 * m_rows.size() + max_row_length);  // kept for later blocks
    }
    char* const end = write_row(m_rows.data() + m_rows_used, request, result);
    // Kept as an offset, since a later resize may move m_rows.
    m_rows_used = static_cast<std::size_t>(end - m_rows.data());
    ++m_converted;
    if (keep_colour) {
        KeptColour& kept = m_colours.emplace_back(KeptColour{result.xy, {}});
        // Copies at most the fixed array's size of characters; the rest of the array stays as
        // value-initialised.
        result.sample_color.copy(kept.sample_color.data(), kept.sample_color.size());
    }
}

}  // namespace cli
