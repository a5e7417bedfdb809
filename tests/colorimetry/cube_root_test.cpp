#include "colorimetry/cube_root.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace tintora {
namespace {

// The inline cube root must give the C library's bits, or a displayed digit of L*a*b* or L*u*v*
// could move. Checked on random bit patterns, which reach every exponent and so every branch of
// "xe mod 3" and "xe / 3" for both signs, on the range L*a*b* and L*u*v* take it over, and on the
// values the library handles itself.
void expect_same_bits(double x)
{
    const double ours = colorimetry::cube_root(x);
    const double library = std::cbrt(x);
    if (std::isnan(library)) {
        EXPECT_TRUE(std::isnan(ours)) << std::hexfloat << x;
        return;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ours), std::bit_cast<std::uint64_t>(library))
        << std::hexfloat << "x = " << x << ": " << ours << " against " << library;
}

TEST(CubeRoot, GivesTheLibrarysBitsForAnyDouble)
{
    std::mt19937_64 random(1907);
    for (int i = 0; i < 4'000'000; ++i) {
        expect_same_bits(std::bit_cast<double>(random()));
    }
}

TEST(CubeRoot, GivesTheLibrarysBitsOverTheRangeOfColours)
{
    // Y/Yn and the like from the CIE's ε up to the brightest triples the systems accept, and
    // the exact cubes, whose roots end in zeros (the library's are not always exact: its cube root
    // of -27 is one unit in the last place off -3).
    std::mt19937_64 random(1931);
    std::uniform_real_distribution<double> ratio(0.008856, 1.2);
    for (int i = 0; i < 4'000'000; ++i) {
        expect_same_bits(ratio(random));
    }
    for (int i = 1; i <= 2000; ++i) {
        const double root = i / 1000.0;
        expect_same_bits(root * root * root);
    }
}

TEST(CubeRoot, LeavesTheEdgesToTheLibrary)
{
    using limits = std::numeric_limits<double>;
    for (const double x :
         {0.0, -0.0, limits::denorm_min(), -limits::denorm_min(), limits::min() / 3, limits::min(),
          -limits::min(), limits::max(), -limits::max(), limits::infinity(), -limits::infinity(),
          limits::quiet_NaN(), 1.0, -1.0, 8.0, 0.125, -27.0}) {
        expect_same_bits(x);
    }
    EXPECT_TRUE(std::signbit(colorimetry::cube_root(-0.0)));
}

}  // namespace
}  // namespace tintora
