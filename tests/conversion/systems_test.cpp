/*
 * Checks the systems table through three lookups: in_range against each system's bounds,
 * first_out_of_range for the index of the first value that fails, and system_row for each row's
 * number and texts.
 */
#include "conversion/systems.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tintora {
namespace {

using conversion::in_range;
using limits = std::numeric_limits<double>;

// One row: the system number, its three values, whether in_range must accept them, and a label for
// the trace.
struct RangeCase {
    int system;
    double first;
    double second;
    double third;
    bool passes;
    const char* what;
};

// clang-format off
const RangeCase range_cases[] = {
    {1,    0,      0,      0, true,  "RGB lower bounds are included"},
    {1,  255,    255,    255, true,  "RGB upper bounds are included"},
    {1,  256,      0,      0, false, "RGB above 255"},
    {1,   -1,      0,      0, false, "RGB below 0"},
    {1,    0, 255.001,     0, false, "a fraction beyond a bound fails"},
    {1,    0,      0, -1e-300, false, "so does the smallest step below 0"},
    {2,  255,      0,    255, true,  "CMY shares RGB's bounds"},
    {2,    0,    300,      0, false, "CMY above 255"},
    {3, 95.047,  100, 108.883, false, "the D65 white typed as XYZ: Z is above 100"},
    {3,  100,    100,    100, true,  "XYZ upper bounds"},
    {4,   50,     30,      0, true,  "Yxy with y = 0 passes"},
    {4,   50,    101,     30, false, "Yxy x above 100"},
    {5,    0,   -128,    127, true,  "L*a*b* bounds"},
    {5,   50,    128,      0, false, "L*a*b* a* above 127"},
    {5,   50,      0,   -129, false, "L*a*b* b* below -128"},
    {5,  101,      0,      0, false, "L* above 100"},
    {6,  100,   -100,    100, true,  "L*u*v* bounds"},
    {6,  100,      0,    101, false, "L*u*v* v* above 100"},
    {7,  360,    100,    100, true,  "HSV upper bounds"},
    {7,    0,      0,      0, true,  "HSV lower bounds"},
    {7,  361,     50,     50, false, "HSV hue above 360"},
    {7,  360,    101,     50, false, "HSV saturation above 100: the first bound is not the others'"},
    {1, limits::infinity(),  0, 0, false, "infinity lies beyond every bound"},
    {5, 50, -limits::infinity(), 0, false, "so does minus infinity"},
    {1, limits::quiet_NaN(), 0, 0, false, "nan is in no range"},
    {7, 10, 10, limits::quiet_NaN(), false, "nan in the last place too"},
    {8,  100,    200,    360, true,  "LCh(ab) upper bounds: the hue's own"},
    {8,    0,      0,      0, true,  "LCh(ab) lower bounds"},
    {9,   50,    201,     10, false, "LCh(uv) chroma above 200"},
    {9,   50,     10,    361, false, "LCh(uv) hue above 360: the third bound is not the second's"},
    {8,   50,     -1,     10, false, "LCh(ab) chroma below 0"},
    {0,    0,      0,      0, false, "no system 0"},
    {10,   0,      0,      0, false, "no system 10"},
};
// clang-format on

TEST(RangeTest, AcceptsExactlyTheBounds)
{
    for (const RangeCase& c : range_cases) {
        // Without the trace a failure would not show which row of the table broke.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(in_range(c.system, c.first, c.second, c.third), c.passes);
    }
}

TEST(RangeTest, NamesTheFirstValueOutside)
{
    // All three lie within 0 to 255, fractions included, so there is no index.
    EXPECT_FALSE(conversion::first_out_of_range(1, 0, 255, 12.5).has_value());
    // Both 256 and 300 fail, and the earliest index, 0, is the one reported.
    EXPECT_EQ(conversion::first_out_of_range(1, 256, 300, 0), 0u);
    EXPECT_EQ(conversion::first_out_of_range(5, 50, 0, -129), 2u);
    // The hue of 360 is in range, the nan fails at index 1, and the 101 after it is never
    // reported.
    EXPECT_EQ(conversion::first_out_of_range(7, 360, limits::quiet_NaN(), 101), 1u);
}

TEST(SystemsTable, RowsAreNumberedInOrder)
{
    // Row n carries number n, so looking up a row by its number lands on the matching row.
    for (int n = 1; n <= conversion::system_count; ++n) {
        EXPECT_EQ(conversion::system_row(n).number, n);
    }
    EXPECT_EQ(conversion::system_row(5).name, "L*a*b*");
    // Yxy's second value is named "x", which checks the letters and not only the name.
    EXPECT_EQ(conversion::system_row(4).letters[1], "x");
    EXPECT_EQ(conversion::system_row(6).range_text, "-100 ~ 100");
    EXPECT_EQ(conversion::system_row(7).first_range_text, "0 ~ 360");
}

}  // namespace
}  // namespace tintora
