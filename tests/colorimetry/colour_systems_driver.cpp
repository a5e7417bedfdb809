// The colorimetry of the CSS Color 4 systems, driven line by line for a test that holds it against
// the 50-digit reference (tests/support/colour_reference.py). Each line of standard input is a
// request, each line of standard output its three (or nine) doubles, as %.17g:
//
//     rgb R G B             XYZ of encoded sRGB on the scale 0 to 255, as the conversion cycle
//                           makes it (whole values through the byte table)
//     to SYSTEM A B C       XYZ (D65, white Y = 1) of a colour of SYSTEM
//     from SYSTEM X Y Z     that colour of an XYZ
//     rgb-to SYSTEM R G B   from SYSTEM of rgb R G B, as a conversion from RGB computes it
//     round SYSTEM A B C    from SYSTEM of to SYSTEM A B C
//     matrix NAME           the nine coefficients of a matrix, row by row
//
// SYSTEM is one of sRGB-linear, P3, Rec2020, OKLab, OKLCh, XYZ-D50, Lab-D50, LCh-D50. A line it
// cannot read prints "?".
#include "colorimetry/d50.hpp"
#include "colorimetry/oklab.hpp"
#include "colorimetry/rgb_spaces.hpp"
#include "colorimetry/srgb.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace tintora {
namespace {

using colorimetry::Mat3;
using colorimetry::Vec3;

struct System {
    std::string_view name;
    Vec3 (*to_xyz)(const Vec3&) noexcept;
    Vec3 (*from_xyz)(const Vec3&) noexcept;
};

namespace c = colorimetry;

// clang-format off
constexpr System systems[] = {
    {"sRGB-linear", c::linear_srgb_to_xyz, c::xyz_to_linear_srgb},
    {"P3",          c::display_p3_to_xyz,  c::xyz_to_display_p3},
    {"Rec2020",     c::rec2020_to_xyz,     c::xyz_to_rec2020},
    {"OKLab",       c::oklab_to_xyz,       c::xyz_to_oklab},
    {"OKLCh",       c::oklch_to_xyz,       c::xyz_to_oklch},
    {"XYZ-D50",     c::xyz_d50_to_xyz,     c::xyz_to_xyz_d50},
    {"Lab-D50",     c::lab_d50_to_xyz,     c::xyz_to_lab_d50},
    {"LCh-D50",     c::lch_d50_to_xyz,     c::xyz_to_lch_d50},
};

struct NamedMatrix {
    std::string_view name;
    const Mat3& matrix;
};

constexpr NamedMatrix matrices[] = {
    {"sRGB to XYZ",    c::linear_srgb_to_xyz_matrix},
    {"XYZ to sRGB",    c::xyz_to_linear_srgb_matrix},
    {"P3 to XYZ",      c::display_p3_to_xyz_matrix},
    {"XYZ to P3",      c::xyz_to_display_p3_matrix},
    {"Rec2020 to XYZ", c::rec2020_to_xyz_matrix},
    {"XYZ to Rec2020", c::xyz_to_rec2020_matrix},
    {"XYZ to LMS",     c::xyz_to_lms_matrix},
    {"LMS to XYZ",     c::lms_to_xyz_matrix},
    {"LMS' to OKLab",  c::lms_root_to_oklab_matrix},
    {"OKLab to LMS'",  c::oklab_to_lms_root_matrix},
    {"XYZ to XYZ-D50", c::xyz_to_xyz_d50_matrix},
    {"XYZ-D50 to XYZ", c::xyz_d50_to_xyz_matrix},
    {"XYZ to D50 ratios", c::xyz_to_d50_ratios_matrix},
    {"D50 ratios to XYZ", c::d50_ratios_to_xyz_matrix},
    {"Tintora's sRGB to XYZ", c::srgb_to_xyz_matrix},
};
// clang-format on

const System* find_system(std::string_view name)
{
    for (const System& s : systems) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

void print(const Vec3& v)
{
    std::printf("%.17g %.17g %.17g\n", v[0], v[1], v[2]);
}

bool is_byte(double v)
{
    return v >= 0 && v <= 255 && !std::signbit(v) &&
           v == static_cast<double>(static_cast<unsigned>(v));
}

// As the conversion cycle takes an RGB colour: whole values through the table, others decoded.
Vec3 rgb_to_xyz(const Vec3& rgb)
{
    if (is_byte(rgb[0]) && is_byte(rgb[1]) && is_byte(rgb[2])) {
        return c::srgb_bytes_to_xyz(static_cast<unsigned>(rgb[0]), static_cast<unsigned>(rgb[1]),
                                    static_cast<unsigned>(rgb[2]));
    }
    return c::srgb_to_xyz({rgb[0] / 255, rgb[1] / 255, rgb[2] / 255});
}

bool read_values(std::istringstream& in, Vec3& v)
{
    std::string word;
    for (double& x : v) {
        if (!(in >> word)) {
            return false;
        }
        char* end = nullptr;
        x = std::strtod(word.c_str(), &end);
        if (*end != '\0') {
            return false;
        }
    }
    return true;
}

bool answer(const std::string& line)
{
    std::istringstream in(line);
    std::string request;
    in >> request;
    if (request == "matrix") {
        std::string name;
        std::getline(in >> std::ws, name);
        for (const NamedMatrix& m : matrices) {
            if (m.name == name) {
                for (const Vec3& row : m.matrix) {
                    std::printf("%.17g %.17g %.17g ", row[0], row[1], row[2]);
                }
                std::printf("\n");
                return true;
            }
        }
        return false;
    }
    Vec3 v{};
    if (request == "rgb") {
        if (!read_values(in, v)) {
            return false;
        }
        print(rgb_to_xyz(v));
        return true;
    }
    std::string name;
    in >> name;
    const System* system = find_system(name);
    if (system == nullptr || !read_values(in, v)) {
        return false;
    }
    if (request == "to") {
        print(system->to_xyz(v));
    } else if (request == "from") {
        print(system->from_xyz(v));
    } else if (request == "rgb-to") {
        print(system->from_xyz(rgb_to_xyz(v)));
    } else if (request == "round") {
        print(system->from_xyz(system->to_xyz(v)));
    } else {
        return false;
    }
    return true;
}

}  // namespace
}  // namespace tintora

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!tintora::answer(line)) {
            std::printf("?\n");
        }
    }
    return 0;
}
