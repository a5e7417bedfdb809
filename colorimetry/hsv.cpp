#include "colorimetry/hsv.hpp"

#include <algorithm>

namespace tintora::colorimetry {

Vec3 rgb_to_hsv(const Vec3& rgb) noexcept
{
    const auto [r, g, b] = rgb;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double range = max - min;
    if (!(range > 0.0)) {
        return {0.0, 0.0, max};  // a grey: no hue, no saturation
    }
    const double s = range / max;
    // Distance of each component from the maximum, in units of the range.
    const double rc = (max - r) / range;
    const double gc = (max - g) / range;
    const double bc = (max - b) / range;
    double sector;  // position on the hexagon, 0 to 6, red at 0
    if (r == max) {
        sector = bc - gc;
    } else if (g == max) {
        sector = 2.0 + rc - bc;
    } else {
        sector = 4.0 + gc - rc;
    }
    double h = sector / 6.0;
    if (h < 0.0) {
        h += 1.0;
    }
    return {h, s, max};
}

}  // namespace tintora::colorimetry
