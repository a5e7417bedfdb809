#include "cli/batch/block.hpp"

#include "cli/batch/program.hpp"
#include "cli/batch/rows.hpp"
#include "cli/requests/fields.hpp"
#include "cli/requests/word_reader.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <variant>

namespace tintora::cli {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Whether a line starts with a byte above the blanks other than "#": then it is neither blank
// nor a comment, which nearly every line is told by without a call. Behind the text of a padded
// line lies a line break or NUL, so that an empty line is not one of them.
bool starts_with_field(PaddedLine text)
{
    static_assert(std::ranges::all_of(field_blanks, [](char c) { return c <= ' '; }));
    const auto first = static_cast<unsigned char>(*text.text().data());
    return first > ' ' && first != '#';
}

// A line's request read a word at a time (word_reader.hpp), and read from its fields the long way.
bool read_padded(PaddedLine text, bool checked, Request& request) noexcept
{
    return read_padded_request(text, checked, request);
}

bool read_padded(PaddedLine text, bool checked, DifferenceRequest& request) noexcept
{
    return read_padded_difference(text, checked, request);
}

template <typename AnyRequest>
std::variant<AnyRequest, Rejection> read_fields(PaddedLine text, bool checked) noexcept
{
    if constexpr (std::is_same_v<AnyRequest, Request>) {
        return read_request(split_fields(text), checked);
    } else {
        return read_difference(split_fields(text), checked);
    }
}

}  // namespace

void Block::clear()
{
    m_rows_used = 0;
    m_diagnostics_used = 0;
    m_colours.clear();
    m_line_count = 0;
    m_converted = 0;
    m_rejected = 0;
}

void Block::reject(std::uint64_t number, std::string_view reason)
{
    if (m_diagnostics_used == m_diagnostics.size()) {
        m_diagnostics.emplace_back();
    }
    Diagnostic& diagnostic = m_diagnostics[m_diagnostics_used++];
    diagnostic.number = number;
    diagnostic.reason.assign(reason);
    ++m_rejected;
}

void Block::append_diagnostics(std::string& text, std::uint64_t lines_before) const
{
    for (std::size_t i = 0; i < m_diagnostics_used; ++i) {
        text += program_name;
        text += ": line ";
        text += std::to_string(lines_before + m_diagnostics[i].number);
        text += ": ";
        text += m_diagnostics[i].reason;
        text += '\n';
    }
}

template <typename Room>
const char* Block::write_line(const Line& line, const BatchOptions& options, Room room)
{
    if (options.difference) {
        DifferenceRequest request{};
        if (!read(line, options, request)) {
            return nullptr;
        }
        ++m_converted;
        return write_difference_row(room(), difference_of(request));
    }
    Request request{};
    if (!read(line, options, request)) {
        return nullptr;
    }
    const conversion::CycleResult result = convert_request(request, options);
    return write_row(room(), request, result);
}

void Block::convert(const BatchOptions& options)
{
    LineCursor lines(m_run, options.max_line_length);
    Line line;
    while (lines.next(line)) {
        if (const char* end = write_line(line, options, [this] { return row_space(); })) {
            commit_row(end);
        }
    }
    m_line_count += lines.count();
}

void Block::convert_line(const Line& line, const BatchOptions& options, OutputBuffer& rows)
{
    if (const char* end =
            write_line(line, options, [&rows] { return rows.reserve(max_row_length); })) {
        rows.commit(end);
    }
    ++m_line_count;
}

char* Block::row_space()
{
    if (m_rows.size() - m_rows_used < max_row_length) {
        m_rows.resize(std::max(2 * m_rows.size(), m_rows_used + max_row_length));  // kept
    }
    return m_rows.data() + m_rows_used;
}

void Block::commit_row(const char* end)
{
    m_rows_used = static_cast<std::size_t>(end - m_rows.data());
}

std::optional<PaddedLine> Block::content(const Line& line, const BatchOptions& options)
{
    if (line.too_long) {
        reject(line.number, "longer than " + std::to_string(options.max_line_length) + " bytes");
        return std::nullopt;
    }
    PaddedLine text = line.text;
    if (line.first && text.text().starts_with(byte_order_mark)) {
        text = text.without_prefix(byte_order_mark.size());
    }
    if (!starts_with_field(text) && is_skipped_line(text)) {
        return std::nullopt;
    }
    return text;
}

template <typename AnyRequest>
bool Block::read(const Line& line, const BatchOptions& options, AnyRequest& request)
{
    // Nearly every line: neither too long nor the first (which may start with a byte-order
    // mark) and starting with a field, so that content() would give it as it is; read a word at
    // a time, inline.
    if (!line.too_long && !line.first && starts_with_field(line.text)) [[likely]] {
        return read_padded(line.text, options.checked, request) ||
               read_long_way(line.text, line.number, options, request);
    }
    const std::optional<PaddedLine> text = content(line, options);
    return text && (read_padded(*text, options.checked, request) ||
                    read_long_way(*text, line.number, options, request));
}

template <typename AnyRequest>
bool Block::read_long_way(PaddedLine text, std::uint64_t number, const BatchOptions& options,
                          AnyRequest& request)
{
    const std::variant<AnyRequest, Rejection> read = read_fields<AnyRequest>(text, options.checked);
    if (const auto* got = std::get_if<AnyRequest>(&read)) {
        request = *got;
        return true;
    }
    reject(number, describe(std::get<Rejection>(read)));
    return false;
}

conversion::CycleResult Block::convert_request(const Request& request, const BatchOptions& options)
{
    const auto [k1, l1, m1] = request.values;
    const conversion::CycleResult result =
        conversion::run_cycle(request.source, request.target, k1, l1, m1);
    ++m_converted;
    if (options.diagram != nullptr) {
        m_colours.push_back({result.xy, result.sample});
    }
    return result;
}

}  // namespace tintora::cli
