/*
 * Builds the plain-text report of one conversion and of one colour difference. append_system
 * writes a heading with the system's name, then one "letter = value" line per component, to two
 * decimals. result_text runs it for the source system and the target system, then adds u′ and v′
 * only when the result holds them, followed by the hex sample, dominant wavelength, purity and
 * fitted flag. difference_text prints the three measures to four decimals.
 */
#include "cli/tool/result_text.hpp"

#include "conversion/systems.hpp"
#include "text/number_text.hpp"

namespace tintora::cli {
namespace {

void append_system(std::string& text, std::string_view heading, int system,
                   const conversion::Triple& values)
{
    const conversion::ColourSystem& row = conversion::system_row(system);
    text += heading;
    text += row.name;
    text += '\n';
    // One line per component: the letter at the same index names each value of the triple.
    for (std::size_t i = 0; i < 3; ++i) {
        text += row.letters[i];
        text += " = ";
        text += text::format_fixed(values[i], 2);
        text += '\n';
    }
}

}  // namespace

std::string result_text(const Request& request, const conversion::CycleResult& result)
{
    std::string text;
    append_system(text, "Original System = ", request.source, request.values);
    append_system(text, "Target System = ", request.target, result.target);
    // u′ and v′ lines appear only when the cycle filled result.uv; otherwise the report goes
    // straight to HEX.
    if (result.uv) {
        text += "u' = " + text::format_fixed(result.uv->u, 2) + '\n';
        text += "v' = " + text::format_fixed(result.uv->v, 2) + '\n';
    }
    text += "HEX = " + result.sample_color() + '\n';
    text += "Dominant Wavelength = " + text::format_fixed(result.dw, 1) + " nm\n";
    text += "Excitation Purity = " + text::format_fixed(result.purity, 4) + '\n';
    text += result.fitted ? "Fitted into sRGB = yes\n" : "Fitted into sRGB = no\n";
    return text;
}

std::string difference_text(const Difference& difference)
{
    return "CIE76 = " + text::format_fixed(difference.cie76, 4) +
           "\nCIE94 = " + text::format_fixed(difference.cie94, 4) +
           "\nCIEDE2000 = " + text::format_fixed(difference.ciede2000, 4) + '\n';
}

}  // namespace tintora::cli
