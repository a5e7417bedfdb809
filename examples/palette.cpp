// palette: a row of hex colours in L*a*b*, and how far each is from the next (CIEDE2000), with
// the Tintora library's calls over arrays.
//
//     palette HEX...
//     palette '#ff8000' 66cc66 '#06c'
//
// Build it against an installed Tintora with CMake (examples/CMakeLists.txt) or pkg-config:
//
//     g++ -std=c++20 palette.cpp $(pkg-config --cflags --libs tintora) -o palette
#include <tintora/tintora.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::array<double, 3>> rgb;
    for (int i = 1; i < argc; ++i) {
        const std::optional<std::array<std::uint8_t, 3>> bytes = tintora::parse_hex(argv[i]);
        if (!bytes) {
            std::cerr << "palette: not a hex colour: " << argv[i] << '\n';
            return 2;
        }
        rgb.push_back({double((*bytes)[0]), double((*bytes)[1]), double((*bytes)[2])});
    }

    // All the colours to L*a*b* at once, on as many threads as the machine has.
    std::vector<std::array<double, 3>> lab(rgb.size());
    tintora::convert_many(tintora::System::rgb, tintora::System::lab, rgb, lab, 0);

    std::vector<tintora::Lab> colours;
    for (const auto& [l, a, b] : lab) {
        colours.push_back({l, a, b});
    }
    std::vector<double> differences(colours.empty() ? 0 : colours.size() - 1);
    if (!differences.empty()) {
        const std::span<const tintora::Lab> all(colours);
        tintora::delta_e_2000(all.first(differences.size()), all.subspan(1), differences);
    }

    for (std::size_t i = 0; i < colours.size(); ++i) {
        std::cout << tintora::hex_text({std::uint8_t(rgb[i][0]), std::uint8_t(rgb[i][1]),
                                        std::uint8_t(rgb[i][2])})
                  << "  L*a*b* " << tintora::format_value(colours[i].l, 2) << ' '
                  << tintora::format_value(colours[i].a, 2) << ' '
                  << tintora::format_value(colours[i].b, 2);
        if (i < differences.size()) {
            std::cout << "  CIEDE2000 to the next " << tintora::format_value(differences[i], 4);
        }
        std::cout << '\n';
    }
    return 0;
}
