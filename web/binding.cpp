// The WebAssembly's calls: the library's over memory that the JavaScript module (web/package/
// tintora.js) allocates with tintora_alloc and fills, one plain C function each, and what the page
// needs beside them that the library does not offer: the range texts, the first value out of
// range, why a hex colour is none and the quoting of the tool's messages; a value field read as
// the tool reads it; the chromaticity diagram.
//
// The module checks every argument before it calls: a system is a number the table has, a count
// is what the memory holds. Nothing here throws, prints or keeps anything from one call to the
// next. Colours are three doubles each, one after the other, as std::array<double, 3> and
// tintora::Lab lie in memory; the texts made here are returned in memory of their own, a 32-bit
// length followed by the bytes, which the module reads and frees.
#include "conversion/cycle.hpp"
#include "conversion/systems.hpp"
#include "diagram/chromaticity_diagram.hpp"
#include "text/hex_colour.hpp"
#include "text/number_text.hpp"
#include "text/quote.hpp"

#include <tintora/tintora.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#define TINTORA_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using Colour = std::array<double, 3>;
static_assert(sizeof(Colour) == 3 * sizeof(double) && sizeof(tintora::Lab) == sizeof(Colour));

// The systems of the 1.0 library show each value with two decimals, as the tool does.
constexpr int decimals_shown = 2;

tintora::System system_of(int number)
{
    return static_cast<tintora::System>(number);
}

// Memory that the module filled, as the colours it holds: malloc'd memory takes the objects that
// are written into it.
std::span<const Colour> colours(const double* values, std::size_t count)
{
    return {reinterpret_cast<const Colour*>(values), count};
}

// A text in memory of its own for the module: its length, then its bytes; nullptr where there is
// no memory for it.
char* text_for_module(std::string_view text)
{
    const auto length = static_cast<std::uint32_t>(text.size());
    auto* memory = static_cast<char*>(std::malloc(sizeof length + text.size()));
    if (memory != nullptr) {
        std::memcpy(memory, &length, sizeof length);
        std::memcpy(memory + sizeof length, text.data(), text.size());
    }
    return memory;
}

void append_field(std::string& line, std::string_view field)
{
    line += '\t';
    line += field;
}

}  // namespace

TINTORA_EXPORT(tintora_alloc) void* tintora_alloc(std::size_t bytes)
{
    return std::malloc(bytes);
}

TINTORA_EXPORT(tintora_free) void tintora_free(void* memory)
{
    std::free(memory);
}

TINTORA_EXPORT(tintora_version) char* tintora_version()
{
    return text_for_module(tintora::library_version());
}

// Every system of the library, a line each: its number, its name, its three value names, the
// three range texts and the three values' decimals, tab-separated. New systems of the table come
// with it.
TINTORA_EXPORT(tintora_systems) char* tintora_systems()
{
    std::string table;
    for (const tintora::conversion::ColourSystem& row : tintora::conversion::all_systems) {
        table += std::to_string(row.number);
        append_field(table, tintora::system_name(system_of(row.number)));
        for (std::string_view name : tintora::value_names(system_of(row.number))) {
            append_field(table, name);
        }
        for (std::size_t value = 0; value < 3; ++value) {
            append_field(table, tintora::conversion::range_text(row, value));
        }
        for (std::size_t value = 0; value < 3; ++value) {
            append_field(table, std::to_string(decimals_shown));
        }
        table += '\n';
    }
    return text_for_module(table);
}

// The number of the system a name gives, in every spelling the tool accepts; 0 for none.
TINTORA_EXPORT(tintora_system_from_name)
int tintora_system_from_name(const char* name, std::size_t length)
{
    const std::optional<tintora::System> system =
        tintora::system_from_name(std::string_view(name, length));
    return system ? static_cast<int>(*system) : 0;
}

TINTORA_EXPORT(tintora_convert)
void tintora_convert(int source, int target, const double* in, double* out, std::size_t count)
{
    tintora::convert_many(system_of(source), system_of(target), colours(in, count),
                          {reinterpret_cast<Colour*>(out), count});
}

TINTORA_EXPORT(tintora_in_range)
void tintora_in_range(int system, const double* in, std::uint8_t* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = tintora::in_range(system_of(system), colours(in, count)[i]) ? 1 : 0;
    }
}

// Which value of each colour is the first outside its range, 0 to 2, as the tool names it in
// its message; -1 for a colour within its ranges.
TINTORA_EXPORT(tintora_first_out_of_range)
void tintora_first_out_of_range(int system, const double* in, std::int8_t* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const auto [first, second, third] = colours(in, count)[i];
        const std::optional<std::size_t> value =
            tintora::conversion::first_out_of_range(system, first, second, third);
        out[i] = value ? static_cast<std::int8_t>(*value) : std::int8_t{-1};
    }
}

// Each colour's sample colour: its three bytes, "#rrggbb" (seven characters, no terminator) and
// whether it was fitted into sRGB.
TINTORA_EXPORT(tintora_samples)
void tintora_samples(int system, const double* in, std::uint8_t* bytes, char* hex,
                     std::uint8_t* fitted, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const tintora::Conversion c =
            tintora::convert(system_of(system), tintora::System::rgb, colours(in, count)[i]);
        std::memcpy(bytes + 3 * i, c.sample.data(), 3);
        std::memcpy(hex + 7 * i, c.hex.data(), 7);
        fitted[i] = c.fitted ? 1 : 0;
    }
}

// Each colour's dominant wavelength and excitation purity, two doubles a colour.
TINTORA_EXPORT(tintora_dominant_wavelength)
void tintora_dominant_wavelength(int system, const double* in, double* out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const tintora::Conversion c =
            tintora::convert(system_of(system), tintora::System::rgb, colours(in, count)[i]);
        out[2 * i] = c.dominant_wavelength;
        out[2 * i + 1] = c.purity;
    }
}

// One colour with everything the tool shows of it, twelve doubles: the target's three values;
// 1 where the target has u′ and v′ (else 0) and the two; the sample's three bytes, the dominant
// wavelength, the purity and 1 where the colour was fitted (else 0); and the hex text, seven
// characters.
TINTORA_EXPORT(tintora_conversion)
void tintora_conversion(int source, int target, const double* values, double* out, char* hex)
{
    const tintora::Conversion c =
        tintora::convert(system_of(source), system_of(target), colours(values, 1)[0]);
    const std::array<double, 2> uv = c.uv_prime.value_or(std::array<double, 2>{0.0, 0.0});
    const std::array<double, 12> all = {c.target[0],
                                        c.target[1],
                                        c.target[2],
                                        c.uv_prime ? 1.0 : 0.0,
                                        uv[0],
                                        uv[1],
                                        static_cast<double>(c.sample[0]),
                                        static_cast<double>(c.sample[1]),
                                        static_cast<double>(c.sample[2]),
                                        c.dominant_wavelength,
                                        c.purity,
                                        c.fitted ? 1.0 : 0.0};
    std::memcpy(out, all.data(), sizeof all);
    std::memcpy(hex, c.hex.data(), 7);
}

// The colour differences of L*a*b* colours: 76 (CIE76), 94 (CIE94) or 2000 (CIEDE2000).
TINTORA_EXPORT(tintora_delta_e)
void tintora_delta_e(int method, const double* first, const double* second, double* out,
                     std::size_t count)
{
    const std::span<const tintora::Lab> a{reinterpret_cast<const tintora::Lab*>(first), count};
    const std::span<const tintora::Lab> b{reinterpret_cast<const tintora::Lab*>(second), count};
    const std::span<double> differences{out, count};
    if (method == 76) {
        tintora::delta_e_76(a, b, differences);
    } else if (method == 94) {
        tintora::delta_e_94(a, b, differences);
    } else {
        tintora::delta_e_2000(a, b, differences);
    }
}

// The sRGB values 0 to 255 of a hex colour as the tool's HEX source reads it, and 0; or why the
// text is none, as the tool tells it: 1 empty, 2 a character that is not a hex digit, 3 neither
// 3 nor 6 digits.
TINTORA_EXPORT(tintora_parse_hex)
int tintora_parse_hex(const char* text, std::size_t length, double* out)
{
    const std::variant<tintora::text::RgbBytes, tintora::text::HexFault> parsed =
        tintora::text::parse_hex_colour(std::string_view(text, length));
    if (const auto* fault = std::get_if<tintora::text::HexFault>(&parsed)) {
        switch (*fault) {
        case tintora::text::HexFault::empty: return 1;
        case tintora::text::HexFault::not_hex_digit: return 2;
        case tintora::text::HexFault::wrong_length: return 3;
        }
    }
    const tintora::text::RgbBytes& bytes = std::get<tintora::text::RgbBytes>(parsed);
    for (std::size_t i = 0; i < 3; ++i) {
        out[i] = bytes[i];
    }
    return 0;
}

// A text quoted as the tool's messages quote what was typed.
TINTORA_EXPORT(tintora_quote) char* tintora_quote(const char* text, std::size_t length)
{
    return text_for_module(tintora::text::quote_text(std::string_view(text, length)));
}

// A value field's text as the tool reads a value; 0 for a text that is not a number.
TINTORA_EXPORT(tintora_parse_number)
int tintora_parse_number(const char* text, std::size_t length, double* out)
{
    const std::optional<double> value = tintora::text::parse_number(std::string_view(text, length));
    if (!value) {
        return 0;
    }
    *out = *value;
    return 1;
}

// Values as the programs show them, with `decimals` decimals (0 to 17), a line each.
TINTORA_EXPORT(tintora_format)
char* tintora_format(const double* values, std::size_t count, int decimals)
{
    std::string lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines += tintora::format_value(values[i], decimals);
        lines += '\n';
    }
    return text_for_module(lines);
}

// The chromaticity diagram of colours, as tintora-convert --diagram draws it: for one colour
// with the line from the white through it to the locus.
TINTORA_EXPORT(tintora_diagram)
char* tintora_diagram(int source, int target, const double* in, std::size_t count)
{
    tintora::diagram::ChromaticityDiagram drawing;
    for (const auto& [first, second, third] : colours(in, count)) {
        const tintora::conversion::CycleResult result =
            tintora::conversion::run_cycle(source, target, first, second, third);
        drawing.add(result.xy, result.sample);
    }
    return text_for_module(drawing.svg(count == 1));
}
