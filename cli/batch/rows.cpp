#include "cli/batch/rows.hpp"

#include <array>
#include <cstring>

namespace tintora::cli {
namespace {

// A tab, then the value with a number of decimals fixed when compiled.
template <int decimals> char* tab_fixed(char* p, double value)
{
    *p++ = '\t';
    return text::write_fixed<decimals>(p, value);
}

// Each system's name, by its number, in eight bytes that are stored at once and its length:
// a copy of a length that varies would branch on it.
struct NameWord {
    std::array<char, 8> text;
    std::size_t length;
};

static_assert(conversion::longest_system_name <= 8);
constexpr auto name_words = [] {
    std::array<NameWord, conversion::all_system_count + 1> words{};
    for (const conversion::ColourSystem& row : conversion::all_systems) {
        NameWord& word = words[static_cast<std::size_t>(row.number)];
        row.name.copy(word.text.data(), row.name.size());
        word.length = row.name.size();
    }
    return words;
}();

char* write_name(char* p, int system)
{
    const NameWord& word = name_words[static_cast<std::size_t>(system)];
    std::memcpy(p, word.text.data(), word.text.size());
    return p + word.length;
}

}  // namespace

char* write_row(char* p, const Request& request, const conversion::CycleResult& result)
{
    p = write_name(p, request.source);
    *p++ = '\t';
    p = write_name(p, request.target);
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
        *p++ = '\t';
        *p++ = '\t';
    }
    *p++ = '\t';
    p = text::write_hex_colour(p, result.sample);
    p = tab_fixed<1>(p, result.dw);
    p = tab_fixed<4>(p, result.purity);  // nan whenever the wavelength is
    p[0] = '\t';
    p[1] = result.fitted ? '1' : '0';
    p[2] = '\n';
    return p + 3;
}

void append_row(OutputBuffer& out, const Request& request, const conversion::CycleResult& result)
{
    out.commit(write_row(out.reserve(max_row_length), request, result));
}

char* write_difference_row(char* p, const Difference& difference)
{
    for (const double v : difference.reference_lab) {
        p = text::write_fixed<2>(p, v);
        *p++ = '\t';
    }
    for (const double v : difference.sample_lab) {
        p = text::write_fixed<2>(p, v);
        *p++ = '\t';
    }
    p = text::write_fixed<4>(p, difference.cie76);
    *p++ = '\t';
    p = text::write_fixed<4>(p, difference.cie94);
    *p++ = '\t';
    p = text::write_fixed<4>(p, difference.ciede2000);
    *p++ = '\n';
    return p;
}

}  // namespace tintora::cli
