#include "colorimetry/dominant_wavelength.hpp"

#include "colorimetry/cie1931_observer.hpp"
#include "colorimetry/srgb.hpp"
#include "colorimetry/white_point.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace tintora {
namespace {

using colorimetry::Chromaticity;
using colorimetry::dominant_wavelength;
using colorimetry::dominant_wavelength_by_scan;

constexpr Chromaticity d65 = colorimetry::d65_white();

Chromaticity spectral(int nm)
{
    const auto& s = colorimetry::cmf_at(nm);
    const double sum = s.xbar + s.ybar + s.zbar;
    return {s.xbar / sum, s.ybar / sum};
}

Chromaticity mix(Chromaticity a, Chromaticity b, double t)
{
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

Chromaticity srgb_xy(double r, double g, double b)
{
    return colorimetry::xyz_to_xy(colorimetry::srgb_to_xyz({r, g, b}));
}

// Independently published dominant wavelengths, to the one decimal shown.
TEST(DominantWavelength, MatchesPublishedValues)
{
    struct Case {
        Chromaticity colour;
        double nm;
        const char* what;
    };
    // clang-format off
    const Case cases[] = {
        {{0.26415, 0.37770},  504.3, "a blue-green"},
        {{1.0 / 3, 1.0 / 3},  596.1, "the equal-energy white"},
        {{0.35, 0.25},       -520.0, "a purple: minus its complementary wavelength"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(dominant_wavelength(c.colour, d65).wavelength_nm, c.nm, 0.05);
    }
}

// A colour on the locus is its own dominant wavelength with purity 1; between two samples the
// wavelength is interpolated along the chord, not snapped to a sample.
TEST(DominantWavelength, SpectralColoursAreTheirOwnWavelength)
{
    for (int nm = 360; nm < 699; nm += 7) {
        SCOPED_TRACE(testing::Message() << nm << " nm");
        const auto on_sample = dominant_wavelength(spectral(nm), d65);
        EXPECT_NEAR(on_sample.wavelength_nm, nm, 1e-9);
        EXPECT_NEAR(on_sample.purity, 1.0, 1e-9);
        const auto between = dominant_wavelength(mix(spectral(nm), spectral(nm + 1), 0.25), d65);
        EXPECT_NEAR(between.wavelength_nm, nm + 0.25, 1e-9);
        // Half way from the white the purity is one half.
        const auto halfway = dominant_wavelength(mix(d65, spectral(nm), 0.5), d65);
        EXPECT_NEAR(halfway.wavelength_nm, nm, 1e-9);
        EXPECT_NEAR(halfway.purity, 0.5, 1e-9);
    }
}

TEST(DominantWavelength, PurplesTakeTheLineOfPurples)
{
    const Chromaticity on_purple_line = mix(spectral(360), spectral(700), 0.5);
    const auto purple = dominant_wavelength(on_purple_line, d65);
    EXPECT_LT(purple.wavelength_nm, 0);
    EXPECT_NEAR(purple.purity, 1.0, 1e-9);
    EXPECT_NEAR(dominant_wavelength(mix(d65, on_purple_line, 0.3), d65).purity, 0.3, 1e-9);
    // Its complement is where the ray from the purple through the white meets the locus.
    const Chromaticity opposite = mix(on_purple_line, d65, 1.5);
    EXPECT_NEAR(dominant_wavelength(opposite, d65).wavelength_nm, -purple.wavelength_nm, 1e-9);
}

// Mixtures of the white and an sRGB primary lie on the line from the white to that primary.
TEST(DominantWavelength, FollowsTheGreenPrimary)
{
    const double green = dominant_wavelength(srgb_xy(0, 1, 0), d65).wavelength_nm;
    EXPECT_NEAR(green, 549.1, 0.05);
    EXPECT_NEAR(dominant_wavelength(srgb_xy(1, 0, 1), d65).wavelength_nm, -green, 1e-9);

    std::mt19937_64 rng(1931);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 1000; ++i) {
        const double a = unit(rng);
        const double b = unit(rng);
        if (std::abs(a - b) < 1e-6) {
            continue;
        }
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        SCOPED_TRACE(testing::Message() << "low " << low << ", high " << high);
        EXPECT_NEAR(dominant_wavelength(srgb_xy(low, high, low), d65).wavelength_nm, green, 1e-6);
        EXPECT_NEAR(dominant_wavelength(srgb_xy(high, low, high), d65).wavelength_nm, -green, 1e-6);
    }
}

TEST(DominantWavelength, GreysBlackAndNonFiniteHaveNone)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const Chromaticity cases[] = {
        d65,
        srgb_xy(0.5, 0.5, 0.5),
        srgb_xy(1e-12, 1e-12, 1e-12),
        srgb_xy(0, 0, 0),  // black: 0/0
        {nan, 0.3},
        {inf, 0.3},
        {0.3, -inf},
    };
    for (const Chromaticity& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const auto dw = dominant_wavelength(c, d65);
        EXPECT_TRUE(std::isnan(dw.wavelength_nm));
        EXPECT_TRUE(std::isnan(dw.purity));
    }
}

// The binary search and a plain scan of every chord agree everywhere, inside the locus and far
// outside it.
TEST(DominantWavelength, SearchAgreesWithScan)
{
    std::mt19937_64 rng(65);
    std::uniform_real_distribution<double> near_locus(-0.2, 1.0);
    std::uniform_real_distribution<double> far(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        const Chromaticity c = i % 10 == 0 ? Chromaticity{far(rng), far(rng)}
                                           : Chromaticity{near_locus(rng), near_locus(rng)};
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const auto searched = dominant_wavelength(c, d65);
        const auto scanned = dominant_wavelength_by_scan(c, d65);
        EXPECT_NEAR(searched.wavelength_nm, scanned.wavelength_nm, 1e-9);
        EXPECT_NEAR(searched.purity, scanned.purity, 1e-9 * std::abs(scanned.purity));
    }
}

TEST(DominantWavelength, OtherWhitesAreServedToo)
{
    constexpr Chromaticity equal_energy{1.0 / 3, 1.0 / 3};
    EXPECT_NEAR(dominant_wavelength(spectral(480), equal_energy).wavelength_nm, 480, 1e-9);
    EXPECT_NEAR(dominant_wavelength(mix(equal_energy, spectral(610), 0.4), equal_energy).purity,
                0.4, 1e-9);
}

}  // namespace
}  // namespace tintora
