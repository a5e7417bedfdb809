#include "colorimetry/wide_arithmetic.hpp"

#include "colorimetry/rgb_spaces.hpp"
#include "colorimetry/srgb.hpp"

#include <gtest/gtest.h>

namespace tintora {
namespace {

using namespace colorimetry;

// The exact sRGB and Display P3 matrices are fractions of integers below 2^53 (computed with
// Python's fractions from the primaries), so one IEEE division gives the double nearest each:
// the matrices derived at compile time must be those doubles, coefficient for coefficient.
// clang-format off
constexpr Mat3 exact_srgb_to_xyz{{
    {506752.0 / 1228815.0, 87881.0 / 245763.0,   12673.0 / 70218.0},
    {87098.0 / 409605.0,   175762.0 / 245763.0,  12673.0 / 175545.0},
    {7918.0 / 409605.0,    87881.0 / 737289.0,   1001167.0 / 1053270.0},
}};
constexpr Mat3 exact_xyz_to_srgb{{
    {12831.0 / 3959.0,      -329.0 / 214.0,      -1974.0 / 3959.0},
    {-851781.0 / 878810.0,  1648619.0 / 878810.0, 36519.0 / 878810.0},
    {705.0 / 12673.0,       -2585.0 / 12673.0,    705.0 / 667.0},
}};
constexpr Mat3 exact_p3_to_xyz{{
    {608311.0 / 1250200.0, 189793.0 / 714400.0, 198249.0 / 1000160.0},
    {35783.0 / 156275.0,   247089.0 / 357200.0, 198249.0 / 2500400.0},
    {0.0,                  32229.0 / 714400.0,  5220557.0 / 5000800.0},
}};
constexpr Mat3 exact_xyz_to_p3{{
    {446124.0 / 178915.0, -333277.0 / 357830.0, -72051.0 / 178915.0},
    {-14852.0 / 17905.0,  63121.0 / 35810.0,    423.0 / 17905.0},
    {11844.0 / 330415.0,  -50337.0 / 660830.0,  316169.0 / 330415.0},
}};
// clang-format on
static_assert(linear_srgb_to_xyz_matrix == exact_srgb_to_xyz);
static_assert(xyz_to_linear_srgb_matrix == exact_xyz_to_srgb);
static_assert(display_p3_to_xyz_matrix == exact_p3_to_xyz);
static_assert(xyz_to_display_p3_matrix == exact_xyz_to_p3);

// Dyadic results come out exactly: the inverse of this matrix is a quarter of integers.
constexpr wide::WideMat3 widen(const Mat3& m)
{
    wide::WideMat3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = {m[i][j], 0.0};
        }
    }
    return out;
}
constexpr wide::WideMat3 tridiagonal = widen({{{2, 1, 0}, {1, 2, 1}, {0, 1, 2}}});
static_assert(wide::nearest(wide::inverse(tridiagonal)) ==
              Mat3{{{0.75, -0.5, 0.25}, {-0.5, 1.0, -0.5}, {0.25, -0.5, 0.75}}});

TEST(WideArithmetic, KeepsWhatADoubleLoses)
{
    // 1/3 + 1/3 + 1/3 is 1 in double-doubles; 0.1 as a ratio is the double 0.1 with the 5.55e-18
    // that the double lacks as its low part.
    const wide::Wide third = wide::ratio(1, 3);
    const wide::Wide sum = wide::add(wide::add(third, third), third);
    EXPECT_EQ(sum.hi, 1.0);
    EXPECT_LT(std::abs(sum.lo), 1e-32);
    const wide::Wide tenth = wide::ratio(1, 10);
    EXPECT_EQ(tenth.hi, 0.1);
    EXPECT_NEAR(tenth.lo, -5.551115123125783e-18, 1e-33);
    // A product's low part is its rounding error: (1 + 2^-30)² = 1 + 2^-29 + 2^-60.
    const wide::Wide p = wide::mul(wide::Wide{1.0 + 0x1p-30, 0.0}, wide::Wide{1.0 + 0x1p-30, 0.0});
    EXPECT_EQ(p.hi, 1.0 + 0x1p-29);
    EXPECT_EQ(p.lo, 0x1p-60);
}

// The sRGB matrix derived in doubles (srgb.hpp, which the seven systems keep) misses the nearest
// double in some coefficients by a unit in the last place; the derivation here does not.
TEST(WideArithmetic, DerivesTheNearestDoubleWhereDoublesMissIt)
{
    int differing = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            differing += srgb_to_xyz_matrix[i][j] != exact_srgb_to_xyz[i][j];
        }
    }
    EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace tintora
