// convert_colour: one colour converted with the Tintora library, shown as tintora-convert shows
// it.
//
//     convert_colour SOURCE TARGET V1 V2 V3
//     convert_colour hsv rgb 30 100 100
//
// Build it against an installed Tintora with CMake (examples/CMakeLists.txt) or pkg-config:
//
//     g++ -std=c++20 convert_colour.cpp $(pkg-config --cflags --libs tintora) -o convert_colour
#include <tintora/tintora.hpp>

#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Prints the heading and the system's name, then each of the three values under the name
// value_names gives it, at two decimals as the programs show them.
void show(std::string_view heading, tintora::System system, const std::array<double, 3>& values)
{
    std::cout << heading << tintora::system_name(system) << '\n';
    const std::array<std::string_view, 3> names = tintora::value_names(system);
    for (std::size_t i = 0; i < 3; ++i) {
        std::cout << names[i] << " = " << tintora::format_value(values[i], 2) << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0] is the program's name, so five arguments make six; a wrong count, an unknown system
    // and a value that is not a number exit with 2, and a value outside its range exits with 1.
    if (argc != 6) {
        std::cerr << "usage: convert_colour SOURCE TARGET V1 V2 V3\n";
        return 2;
    }
    const std::optional<tintora::System> source = tintora::system_from_name(argv[1]);
    const std::optional<tintora::System> target = tintora::system_from_name(argv[2]);
    if (!source || !target) {
        std::cerr << "convert_colour: unknown system\n";
        return 2;
    }
    std::array<double, 3> values{};
    for (std::size_t i = 0; i < 3; ++i) {
        char* end = nullptr;
        // strtod skips leading blanks and also reads "nan" and "inf"; those two then fail
        // in_range.
        values[i] = std::strtod(argv[3 + i], &end);
        // end == argv[3 + i] means no number was read at all, and *end != '\0' turns away trailing
        // text such as "30x".
        if (end == argv[3 + i] || *end != '\0') {
            std::cerr << "convert_colour: not a number: " << argv[3 + i] << '\n';
            return 2;
        }
    }
    // The range test comes first because convert makes none and converts a value outside its range
    // as it stands.
    if (!tintora::in_range(*source, values)) {
        std::cerr << "convert_colour: a value is outside its range\n";
        return 1;
    }

    const tintora::Conversion c = tintora::convert(*source, *target, values);
    show("Original System = ", *source, values);
    show("Target System = ", *target, c.target);
    // Present only for an L*u*v* or LCh(uv) target.
    if (c.uv_prime) {
        std::cout << "u' = " << tintora::format_value((*c.uv_prime)[0], 2) << '\n';
        std::cout << "v' = " << tintora::format_value((*c.uv_prime)[1], 2) << '\n';
    }
    std::cout << "HEX = " << c.hex << '\n';
    // One decimal; the value is negative for a purple and prints as "nan" for a grey or black.
    std::cout << "Dominant Wavelength = " << tintora::format_value(c.dominant_wavelength, 1)
              << " nm\n";
    std::cout << "Excitation Purity = " << tintora::format_value(c.purity, 4) << '\n';
    std::cout << "Fitted into sRGB = " << (c.fitted ? "yes" : "no") << '\n';
    return 0;
}
