#include "conversion/cycle.hpp"

#include "colorimetry/chromaticity.hpp"
#include "colorimetry/cie1976.hpp"
#include "colorimetry/dominant_wavelength.hpp"
#include "colorimetry/hsv.hpp"
#include "colorimetry/polar.hpp"
#include "colorimetry/srgb.hpp"
#include "colorimetry/white_point.hpp"
#include "conversion/inverse_converters.hpp"
#include "conversion/systems.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tintora::conversion {
namespace {

// The working colour: encoded sRGB (0 to 1 once fitted) and XYZ with the white's Y at 1.
struct Working {
    Triple rgb;
    Triple xyz;
};

// Which halves of the working colour a conversion needs: both for the whole cycle, only the sRGB
// for a RGB, CMY or HSV target, only the XYZ for the others. The half left out stays zero.
enum class Need { both, rgb, xyz };

template <Need need> Working from_xyz100(double X, double Y, double Z)
{
    return {need != Need::xyz ? XYZ_RGB{}.convert(X, Y, Z) : Triple{}, {X / 100, Y / 100, Z / 100}};
}

template <Need need> Working from_xyz1(const Triple& xyz)
{
    return {need != Need::xyz ? XYZ_RGB{}.convert(100 * xyz[0], 100 * xyz[1], 100 * xyz[2])
                              : Triple{},
            xyz};
}

template <Need need> Working from_rgb(const Triple& rgb)
{
    return {rgb, need != Need::rgb ? colorimetry::srgb_to_xyz(rgb) : Triple{}};
}

// Whether a value is a whole 8-bit code value, 0 to 255. Not -0, whose decoded light is -0 and
// would give a sum of -0 where the table's +0 gives +0.
bool is_byte(double v)
{
    return v >= 0 && v <= 255 && !std::signbit(v) &&
           v == static_cast<double>(static_cast<unsigned>(v));
}

// An encoded sRGB colour given as three values on the scale 0 to 255. Whole values, which
// nearly every colour is typed as, have their decoded light looked up, not computed again.
template <Need need> Working from_rgb255(double r, double g, double b)
{
    const Triple rgb{r / 255, g / 255, b / 255};
    if (need != Need::rgb && is_byte(r) && is_byte(g) && is_byte(b)) {
        return {rgb,
                colorimetry::srgb_bytes_to_xyz(static_cast<unsigned>(r), static_cast<unsigned>(g),
                                               static_cast<unsigned>(b))};
    }
    return from_rgb<need>(rgb);
}

template <Need need> Working working_colour(int source, double k1, double l1, double m1)
{
    switch (source) {
    case system_no::cmy: return from_rgb255<need>(255 - k1, 255 - l1, 255 - m1);
    case system_no::xyz: return from_xyz100<need>(k1, l1, m1);
    case system_no::yxy: {
        // Y = k1; x and y are typed times 100. y = 0 has no chromaticity: taken as black.
        if (m1 == 0) {
            return from_xyz100<need>(0, 0, 0);
        }
        const double X = (l1 * k1) / m1;
        const double Z = 100 * k1 / m1 - k1 - X;
        return from_xyz100<need>(X, k1, Z);
    }
    case system_no::lab: return from_xyz1<need>(Lab_XYZ{}.convert(k1, l1, m1));
    case system_no::luv: return from_xyz1<need>(Luv_XYZ{}.convert(k1, l1, m1));
    case system_no::hsv: return from_rgb<need>(HSV_RGB{}.convert(k1, l1 / 100, m1 / 100));
    case system_no::lch_ab: {
        const auto [l, a, b] = colorimetry::from_polar({k1, l1, m1});
        return from_xyz1<need>(Lab_XYZ{}.convert(l, a, b));
    }
    case system_no::lch_uv: {
        const auto [l, u, v] = colorimetry::from_polar({k1, l1, m1});
        return from_xyz1<need>(Luv_XYZ{}.convert(l, u, v));
    }
    default: return from_rgb255<need>(k1, l1, m1);
    }
}

// The polar form of a L*a*b* or L*u*v* triple as the tool shows it. A grey has no hue: a chroma
// that is only what rounding leaves of a grey's a* and b* (or u* and v*), below 1e-9, shows the
// hue 0, as a chroma of exactly 0 does.
Triple polar_form(const Triple& cartesian)
{
    constexpr double grey_chroma = 1e-9;
    Triple polar = colorimetry::to_polar(cartesian);
    if (polar[1] < grey_chroma) {
        polar[2] = 0.0;
    }
    return polar;
}

// The target triple when source and target are one system, or one system and its polar form:
// the coordinates change, and nothing goes through XYZ. Nothing for any other pair.
std::optional<Triple> same_colour_coordinates(int source, int target, const Triple& values)
{
    if (source == target) {
        return values;
    }
    if (cartesian_of(target) == source) {
        return polar_form(values);
    }
    if (cartesian_of(source) == target) {
        return colorimetry::from_polar(values);
    }
    return std::nullopt;
}

Triple target_triple(int target, const Triple& rgb, const Triple& xyz, colorimetry::Chromaticity xy)
{
    const auto [r, g, b] = rgb;
    const auto [X, Y, Z] = xyz;
    switch (target) {
    case system_no::cmy: return {255 - 255 * r, 255 - 255 * g, 255 - 255 * b};
    case system_no::xyz: return {100 * X, 100 * Y, 100 * Z};
    case system_no::yxy: return {100 * Y, xy.x * 100, xy.y * 100};
    case system_no::lab: return colorimetry::xyz_to_lab(xyz);
    case system_no::luv: return colorimetry::xyz_to_luv(xyz);
    case system_no::hsv: {
        const auto [h, s, v] = colorimetry::rgb_to_hsv(rgb);
        return {360 * h, 100 * s, 100 * v};
    }
    case system_no::lch_ab: return polar_form(colorimetry::xyz_to_lab(xyz));
    case system_no::lch_uv: return polar_form(colorimetry::xyz_to_luv(xyz));
    default: return {255 * r, 255 * g, 255 * b};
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

text::RgbBytes sample_bytes(const Triple& rgb) noexcept
{
    text::RgbBytes bytes{};
    for (std::size_t i = 0; i < 3; ++i) {
        double scaled = std::isfinite(rgb[i]) ? 255 * rgb[i] : 0.0;
        scaled = scaled < 0 ? 0 : (scaled > 255 ? 255 : scaled);
        bytes[i] = static_cast<std::uint8_t>(scaled);  // truncation, not rounding
    }
    return bytes;
}

std::string sample_color(const Triple& rgb)
{
    return text::hex_colour_text(sample_bytes(rgb));
}

namespace {

// The cycle up to the dominant wavelength, and whether the colour has one to look for: an XYZ
// beyond the doubles (a Yxy source with a tiny y, a L*u*v* source whose v′ is 0) has no
// chromaticity to speak of: no wavelength, no purity, and nothing was fitted into sRGB.
CycleResult convert(int source, int target, double k1, double l1, double m1, bool& colour_exists)
{
    Working w = working_colour<Need::both>(source, k1, l1, m1);
    const bool fitted = gamut_fit(w.rgb);
    colour_exists = std::isfinite(w.xyz[0]) && std::isfinite(w.xyz[1]) && std::isfinite(w.xyz[2]);
    const colorimetry::Chromaticity xy = colorimetry::xyz_to_xy(w.xyz);
    const std::optional<Triple> same = same_colour_coordinates(source, target, {k1, l1, m1});
    CycleResult result{.target = same ? *same : target_triple(target, w.rgb, w.xyz, xy),
                       .uv = std::nullopt,
                       .rgb = w.rgb,
                       .fitted = colour_exists && fitted,
                       .sample = sample_bytes(w.rgb),
                       .dw = std::numeric_limits<double>::quiet_NaN(),
                       .purity = std::numeric_limits<double>::quiet_NaN(),
                       .xy = xy};
    if (target == system_no::luv || target == system_no::lch_uv) {
        const colorimetry::UvPrime uv = colorimetry::uv_prime(w.xyz, 100);
        result.uv = UvPrime100{uv.u, uv.v};
    }
    return result;
}

// Whether the target is made from the XYZ half of the working colour (else from the sRGB half).
bool has_xyz_target(int target)
{
    switch (target) {
    case system_no::xyz:
    case system_no::yxy:
    case system_no::lab:
    case system_no::luv:
    case system_no::lch_ab:
    case system_no::lch_uv: return true;
    default: return false;
    }
}

// The half of the working colour that the target needs, fitted into the gamut where that is
// the sRGB half.
Working target_side(int source, bool xyz_target, const Triple& values)
{
    const auto [k1, l1, m1] = values;
    if (xyz_target) {
        return working_colour<Need::xyz>(source, k1, l1, m1);
    }
    Working w = working_colour<Need::rgb>(source, k1, l1, m1);
    gamut_fit(w.rgb);
    return w;
}

Triple target_of(int target, const Working& w)
{
    const colorimetry::Chromaticity xy =
        target == system_no::yxy ? colorimetry::xyz_to_xy(w.xyz) : colorimetry::Chromaticity{};
    return target_triple(target, w.rgb, w.xyz, xy);
}

}  // namespace

Triple target_values(int source, int target, const Triple& values) noexcept
{
    if (const std::optional<Triple> same = same_colour_coordinates(source, target, values)) {
        return *same;
    }
    return target_of(target, target_side(source, has_xyz_target(target), values));
}

void target_values(int source, int target, std::span<const Triple> in,
                   std::span<Triple> out) noexcept
{
    if (same_colour_coordinates(source, target, {}).has_value()) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            out[i] = *same_colour_coordinates(source, target, in[i]);
        }
        return;
    }
    // A block's working colours first, then their targets: each pass is a loop of like steps,
    // whose colours the processor works on side by side, where colour by colour each step
    // would wait on the last (three calls of pow, then a chain of three cube roots).
    constexpr std::size_t block = 128;
    std::array<Working, block> working;
    const bool xyz_target = has_xyz_target(target);
    for (std::size_t start = 0; start < in.size(); start += block) {
        const std::size_t count = std::min(block, in.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            working[i] = target_side(source, xyz_target, in[start + i]);
        }
        if (target == system_no::lab) {
            for (std::size_t i = 0; i < count; ++i) {
                out[start + i] = working[i].xyz;
            }
            colorimetry::xyz_to_lab(out.subspan(start, count), out.subspan(start, count));
            continue;
        }
        for (std::size_t i = 0; i < count; ++i) {
            out[start + i] = target_of(target, working[i]);
        }
    }
}

CycleResult convert_colour(int source, int target, double k1, double l1, double m1)
{
    bool colour_exists = false;
    return convert(source, target, k1, l1, m1, colour_exists);
}

CycleResult run_cycle(int source, int target, double k1, double l1, double m1)
{
    bool colour_exists = false;
    CycleResult result = convert(source, target, k1, l1, m1, colour_exists);
    if (colour_exists) {
        const colorimetry::DominantWavelength dw =
            colorimetry::dominant_wavelength(result.xy, colorimetry::d65_white());
        result.dw = dw.wavelength_nm;
        result.purity = dw.purity;
    }
    return result;
}

}  // namespace tintora::conversion
