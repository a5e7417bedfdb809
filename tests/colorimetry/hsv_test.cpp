/*
 * Checks rgb_to_hsv against hand-worked hexcone values: one case per hue sector, a hue that must
 * stay below a full turn, grey and black. Each component must match to 1e-15.
 */
#include "colorimetry/hsv.hpp"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TEST(RgbToHsv, GivesHexconeHueSaturationAndValue)
{
    // For orange (1, 0.5, 0), V is the maximum 1 and S is (max − min)/max = 1. The hue is 60°·(0.5
    // − 0)/(1 − 0) = 30°, which is stored as 30/360.
    struct Case {
        colorimetry::Vec3 rgb;
        colorimetry::Vec3 hsv;  // hue as a fraction of a turn
        const char* what;
    };
    // clang-format off
    constexpr Case cases[] = {
        {{1.0, 0.5, 0.0},  {30.0 / 360, 1.0, 1.0},  "orange"},
        {{0.4, 0.8, 0.4},  {120.0 / 360, 0.5, 0.8}, "muted green"},
        {{0.0, 0.0, 1.0},  {240.0 / 360, 1.0, 1.0}, "blue"},
        {{1.0, 0.0, 1.0},  {300.0 / 360, 1.0, 1.0}, "magenta"},
        {{1.0, 0.0, 0.5},  {330.0 / 360, 1.0, 1.0}, "red side of magenta wraps below 1"},
        {{0.5, 0.5, 0.5},  {0.0, 0.0, 0.5},         "grey has hue 0 and no saturation"},
        {{0.0, 0.0, 0.0},  {0.0, 0.0, 0.0},         "black"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Labels any failure below with the case's description, so a miss names its colour.
        SCOPED_TRACE(c.what);
        const auto hsv = colorimetry::rgb_to_hsv(c.rgb);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(hsv[i], c.hsv[i], 1e-15) << "component " << i;
        }
    }
}

}  // namespace
}  // namespace tintora
