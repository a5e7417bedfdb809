#include "conversion/cycle.hpp"

#include "colorimetry/chromaticity.hpp"
#include "colorimetry/cie1976.hpp"
#include "colorimetry/dominant_wavelength.hpp"
#include "colorimetry/hsv.hpp"
#include "colorimetry/srgb.hpp"
#include "colorimetry/white_point.hpp"
#include "conversion/inverse_converters.hpp"
#include "conversion/systems.hpp"

#include <cmath>

namespace conversion {
namespace {

// The working colour: encoded sRGB (0 to 1 once fitted) and XYZ with the white's Y at 1.
struct Working {
    Triple rgb;
    Triple xyz;
};

Working from_xyz100(double X, double Y, double Z)
{
    return {XYZ_RGB{}.convert(X, Y, Z), {X / 100, Y / 100, Z / 100}};
}

Working from_xyz1(const Triple& xyz)
{
    return {XYZ_RGB{}.convert(100 * xyz[0], 100 * xyz[1], 100 * xyz[2]), xyz};
}

Working from_rgb(const Triple& rgb)
{
    return {rgb, colorimetry::srgb_to_xyz(rgb)};
}

Working working_colour(int source, double k1, double l1, double m1)
{
    switch (source) {
    case system_no::cmy:
        return from_rgb({(255 - k1) / 255, (255 - l1) / 255, (255 - m1) / 255});
    case system_no::xyz:
        return from_xyz100(k1, l1, m1);
    case system_no::yxy: {
        // Y = k1; x and y are typed times 100. y = 0 has no chromaticity: taken as black.
        if (m1 == 0) {
            return from_xyz100(0, 0, 0);
        }
        const double X = (l1 * k1) / m1;
        const double Z = 100 * k1 / m1 - k1 - X;
        return from_xyz100(X, k1, Z);
    }
    case system_no::lab:
        return from_xyz1(Lab_XYZ{}.convert(k1, l1, m1));
    case system_no::luv:
        return from_xyz1(Luv_XYZ{}.convert(k1, l1, m1));
    case system_no::hsv:
        return from_rgb(HSV_RGB{}.convert(k1, l1 / 100, m1 / 100));
    default:
        return from_rgb({k1 / 255, l1 / 255, m1 / 255});
    }
}

Triple target_triple(int target, const Triple& rgb, const Triple& xyz)
{
    const auto [r, g, b] = rgb;
    const auto [X, Y, Z] = xyz;
    switch (target) {
    case system_no::cmy:
        return {255 - 255 * r, 255 - 255 * g, 255 - 255 * b};
    case system_no::xyz:
        return {100 * X, 100 * Y, 100 * Z};
    case system_no::yxy:
        return {100 * Y, X / (X + Y + Z) * 100, Y / (X + Y + Z) * 100};
    case system_no::lab:
        return colorimetry::xyz_to_lab(xyz);
    case system_no::luv:
        return colorimetry::xyz_to_luv(xyz);
    case system_no::hsv: {
        const auto [h, s, v] = colorimetry::rgb_to_hsv(rgb);
        return {360 * h, 100 * s, 100 * v};
    }
    default:
        return {255 * r, 255 * g, 255 * b};
    }
}

}  // namespace

bool gamut_fit(Triple& rgb) noexcept
{
    bool changed = false;
    double smallest = rgb[0];
    if (rgb[1] < smallest) {
        smallest = rgb[1];
    }
    if (rgb[2] < smallest) {
        smallest = rgb[2];
    }
    if (smallest < 0) {
        for (double& c : rgb) {
            c -= smallest;
        }
        changed = true;
    }
    double largest = rgb[0];
    if (rgb[1] > largest) {
        largest = rgb[1];
    }
    if (rgb[2] > largest) {
        largest = rgb[2];
    }
    if (largest > 1) {
        for (double& c : rgb) {
            c /= largest;
        }
        changed = true;
    }
    return changed;
}

std::string sample_color(const Triple& rgb)
{
    static constexpr char hex_digits[] = "0123456789abcdef";
    std::string text(7, '#');
    for (std::size_t i = 0; i < 3; ++i) {
        double scaled = std::isfinite(rgb[i]) ? 255 * rgb[i] : 0.0;
        scaled = scaled < 0 ? 0 : (scaled > 255 ? 255 : scaled);
        const auto byte = static_cast<unsigned>(scaled);  // truncation, not rounding
        text[1 + 2 * i] = hex_digits[byte >> 4];
        text[2 + 2 * i] = hex_digits[byte & 0xfu];
    }
    return text;
}

CycleResult run_cycle(int source, int target, double k1, double l1, double m1)
{
    Working w = working_colour(source, k1, l1, m1);
    const bool fitted = gamut_fit(w.rgb);

    CycleResult result{.target = source == target ? Triple{k1, l1, m1} :
                                                     target_triple(target, w.rgb, w.xyz),
                       .uv = std::nullopt,
                       .rgb = w.rgb,
                       .fitted = fitted,
                       .sample_color = sample_color(w.rgb),
                       .dw = 0,
                       .purity = 0,
                       .xy = colorimetry::xyz_to_xy(w.xyz)};
    if (target == system_no::luv) {
        const auto [X, Y, Z] = w.xyz;
        const double d = X + 15 * Y + 3 * Z;
        result.uv = UvPrime100{400 * X / d, 900 * Y / d};
    }
    const colorimetry::DominantWavelength dw =
        colorimetry::dominant_wavelength(result.xy, colorimetry::d65_white());
    result.dw = dw.wavelength_nm;
    result.purity = dw.purity;
    return result;
}

}  // namespace conversion
