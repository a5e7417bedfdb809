/*
 * Checks the CIE 1931 colour-matching table through cie1931_cmf and cmf_at. It tests that each
 * wavelength from 360 to 830 nm appears once, in order. It tests that ybar peaks at exactly 1 at
 * 555 nm and that the column sums match the CIE validation sums. It also tests that two
 * spectral-locus chromaticities, x = xbar/sum and y = ybar/sum, match the published values.
 */
#include "colorimetry/cie1931_observer.hpp"

#include <gtest/gtest.h>

namespace tintora {
namespace {

using colorimetry::cie1931_cmf;
using colorimetry::cmf_at;

TEST(Cie1931Table, HasEveryWavelengthOnceInOrder)
{
    int expected = 360;
    for (const auto& sample : cie1931_cmf) {
        EXPECT_EQ(sample.nm, expected);
        ++expected;
    }
    // The loop leaves expected one past the last wavelength, so 831 means the table ends at 830 nm
    // and holds 471 rows.
    EXPECT_EQ(expected, 831);
}

TEST(Cie1931Table, LuminousEfficiencyPeaksAt555nm)
{
    EXPECT_EQ(cmf_at(555).ybar, 1.0);
    for (const auto& sample : cie1931_cmf) {
        EXPECT_LE(sample.ybar, 1.0) << sample.nm << " nm";
    }
    EXPECT_EQ(cmf_at(600).xbar, 1.0622);
}

// The validation sums that the CIE publishes with the data set.
TEST(Cie1931Table, SumsMatchThePublishedValidationSums)
{
    double x = 0;
    double y = 0;
    double z = 0;
    for (const auto& sample : cie1931_cmf) {
        x += sample.xbar;
        y += sample.ybar;
        z += sample.zbar;
    }
    EXPECT_NEAR(x, 106.865469489595, 1e-10);
    EXPECT_NEAR(y, 106.8569171011719, 1e-10);
    EXPECT_NEAR(z, 106.892251278636, 1e-10);
}

// Spectral locus chromaticities as the CIE tables give them, to six decimals.
TEST(Cie1931Table, LocusChromaticitiesMatchThePublishedTable)
{
    struct Case {
        int nm;
        double x;
        double y;
    };
    constexpr Case cases[] = {
        {520, 0.074302, 0.833803},
        {700, 0.734690, 0.265310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nm << " nm");
        const auto& s = cmf_at(c.nm);
        const double sum = s.xbar + s.ybar + s.zbar;
        // A tolerance of 5e-7 is half a unit in the sixth decimal, so each ratio must round to the
        // published value.
        EXPECT_NEAR(s.xbar / sum, c.x, 5e-7);
        EXPECT_NEAR(s.ybar / sum, c.y, 5e-7);
    }
}

}  // namespace
}  // namespace tintora
