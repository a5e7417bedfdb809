#include "colorimetry/colour_difference.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace tintora {
namespace {

using colorimetry::Vec3;

// `value` rounded to `decimals` decimals is `published` (a value printed to that many decimals).
void expect_rounds_to(double value, double published, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    EXPECT_EQ(std::llround(value * scale), std::llround(published * scale))
        << "value " << testing::PrintToString(value) << ", published " << published;
}

struct PublishedCase {
    Vec3 reference;
    Vec3 sample;
    double delta_e;
    int decimals;  // as published
    const char* source;
};

// The CIEDE2000 supplementary test data of G. Sharma, W. Wu and E. N. Dalal, "The CIEDE2000
// color-difference formula: implementation notes, supplementary test data, and mathematical
// observations", Color Research & Application 30(1), 21-30, 2005, Table 1 (also published as
// ciede2000testdata.txt beside the paper). Pairs 7 to 16 sit on the rules for a zero chroma and
// for hues 180° apart; the last ten are real measured pairs.
struct SharmaPair {
    Vec3 first;
    Vec3 second;
    double delta_e;
};
// clang-format off
constexpr SharmaPair sharma_pairs[] = {
    {{50.0000,   2.6772, -79.7751}, {50.0000,   0.0000, -82.7485},  2.0425},
    {{50.0000,   3.1571, -77.2803}, {50.0000,   0.0000, -82.7485},  2.8615},
    {{50.0000,   2.8361, -74.0200}, {50.0000,   0.0000, -82.7485},  3.4412},
    {{50.0000,  -1.3802, -84.2814}, {50.0000,   0.0000, -82.7485},  1.0000},
    {{50.0000,  -1.1848, -84.8006}, {50.0000,   0.0000, -82.7485},  1.0000},
    {{50.0000,  -0.9009, -85.5211}, {50.0000,   0.0000, -82.7485},  1.0000},
    {{50.0000,   0.0000,   0.0000}, {50.0000,  -1.0000,   2.0000},  2.3669},
    {{50.0000,  -1.0000,   2.0000}, {50.0000,   0.0000,   0.0000},  2.3669},
    {{50.0000,   2.4900,  -0.0010}, {50.0000,  -2.4900,   0.0009},  7.1792},
    {{50.0000,   2.4900,  -0.0010}, {50.0000,  -2.4900,   0.0010},  7.1792},
    {{50.0000,   2.4900,  -0.0010}, {50.0000,  -2.4900,   0.0011},  7.2195},
    {{50.0000,   2.4900,  -0.0010}, {50.0000,  -2.4900,   0.0012},  7.2195},
    {{50.0000,  -0.0010,   2.4900}, {50.0000,   0.0009,  -2.4900},  4.8045},
    {{50.0000,  -0.0010,   2.4900}, {50.0000,   0.0010,  -2.4900},  4.8045},
    {{50.0000,  -0.0010,   2.4900}, {50.0000,   0.0011,  -2.4900},  4.7461},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   0.0000,  -2.5000},  4.3065},
    {{50.0000,   2.5000,   0.0000}, {73.0000,  25.0000, -18.0000}, 27.1492},
    {{50.0000,   2.5000,   0.0000}, {61.0000,  -5.0000,  29.0000}, 22.8977},
    {{50.0000,   2.5000,   0.0000}, {56.0000, -27.0000,  -3.0000}, 31.9030},
    {{50.0000,   2.5000,   0.0000}, {58.0000,  24.0000,  15.0000}, 19.4535},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   3.1736,   0.5854},  1.0000},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   3.2972,   0.0000},  1.0000},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   1.8634,   0.5757},  1.0000},
    {{50.0000,   2.5000,   0.0000}, {50.0000,   3.2592,   0.3350},  1.0000},
    {{60.2574, -34.0099,  36.2677}, {60.4626, -34.1751,  39.4387},  1.2644},
    {{63.0109, -31.0961,  -5.8663}, {62.8187, -29.7946,  -4.0864},  1.2630},
    {{61.2901,   3.7196,  -5.3901}, {61.4292,   2.2480,  -4.9620},  1.8731},
    {{35.0831, -44.1164,   3.7933}, {35.0232, -40.0716,   1.5901},  1.8645},
    {{22.7233,  20.0904, -46.6940}, {23.0331,  14.9730, -42.5619},  2.0373},
    {{36.4612,  47.8580,  18.3852}, {36.2715,  50.5065,  21.2231},  1.4146},
    {{90.8027,  -2.0831,   1.4410}, {91.1528,  -1.6435,   0.0447},  1.4441},
    {{90.9257,  -0.5406,  -0.9208}, {88.6381,  -0.8985,  -0.7239},  1.5381},
    {{ 6.7747,  -0.2908,  -2.4247}, { 5.8714,  -0.0985,  -2.2286},  0.6377},
    {{ 2.0776,   0.0795,  -1.1350}, { 0.9033,  -0.0636,  -0.5514},  0.9082},
};
// clang-format on

TEST(DeltaE2000, MatchesSharmaWuDalalTableInBothOrders)
{
    static_assert(std::size(sharma_pairs) == 34);
    int pair = 0;
    for (const SharmaPair& p : sharma_pairs) {
        SCOPED_TRACE(testing::Message() << "pair " << ++pair);
        const double forward = colorimetry::delta_e_2000(p.first, p.second);
        const double backward = colorimetry::delta_e_2000(p.second, p.first);
        expect_rounds_to(forward, p.delta_e, 4);
        expect_rounds_to(backward, p.delta_e, 4);
        EXPECT_EQ(forward, backward);
    }
}

// Further CIEDE2000 values (kL = kC = kH = 1) that general colour libraries publish in their tests:
// colour-science (colour/difference/tests/test_delta_e.py) to eight decimals, with chromas far
// beyond the table's, and python-colormath (tests/test_color_diff.py and
// tests/test_color_diff_matrix.py) to three. colour-science's third value was 68.23094879 in its
// older releases, whose mean hue took (h′1 + h′2 + 360)/2 also where the sum is above 360 (here
// 85.5° + 276.5°): a mean of 361.0° instead of 1.0° brings in a trace of the term Δθ, which is
// not periodic.
TEST(DeltaE2000, MatchesOtherPublishedValues)
{
    // clang-format off
    const PublishedCase cases[] = {
        {{100, 21.57210357, 272.22819350}, {100, 426.67945353, 72.39590835}, 94.03564903, 8, "colour-science"},
        {{100, 21.57210357, 272.22819350}, {100, 74.05216981, 276.45318193}, 14.87906419, 8, "colour-science"},
        {{100, 21.57210357, 272.22819350}, {100, 8.32281957, -73.58297716},  68.23111251, 8, "colour-science"},
        {{0.9, 16.3, -2.22},          {0.7, 14.2, -1.80},           1.523,  3, "colormath"},
        {{0.9, 16.3, -2.22},          {69.34, -0.88, -52.57},       65.653, 3, "colormath"},
        {{32.8911, -53.0107, -43.3182}, {77.1797, 25.5928, 17.9412}, 78.772, 3, "colormath"},
    };
    // clang-format on
    for (const PublishedCase& c : cases) {
        SCOPED_TRACE(c.source);
        expect_rounds_to(colorimetry::delta_e_2000(c.reference, c.sample), c.delta_e, c.decimals);
        expect_rounds_to(colorimetry::delta_e_2000(c.sample, c.reference), c.delta_e, c.decimals);
    }
}

// Two colours exactly opposite each other in a*, b* (pairs 10 and 14 of the table are two) have
// hues exactly 180° apart, which eq. 10 and 14 count as the short way round: the table gives them
// the 7.1792 and 4.8045 of their neighbours on the short side, not the 7.2195 and 4.7461 of those
// just past 180°. The hues as rounded can miss 180° apart by an ulp either way, so this holds the
// value of each such pair to the limit from the short side: the second colour turned by 1e-9 rad
// towards the first, which leaves the hues 180° − 6e-8° apart.
TEST(DeltaE2000, OppositeHuesCountAsTheShortWay)
{
    constexpr double turn = 1e-9;
    int pairs = 0;
    for (int a = -24; a <= 24; ++a) {
        for (int b = 1; b <= 24; ++b) {
            for (const double scale : {0.1, 1.0, 3.0}) {
                // b > 0: the first hue is below 180°, the second 180° more; a clockwise turn
                // brings the second within 180° of the first.
                const double x = a * scale;
                const double y = b * scale;
                const Vec3 first = {50, x, y};
                const Vec3 opposite = {62, -x, -y};
                const Vec3 turned = {62, -x - turn * y, -y + turn * x};
                SCOPED_TRACE(testing::Message() << "a = " << x << ", b = " << y);
                const double short_way = colorimetry::delta_e_2000(first, turned);
                EXPECT_NEAR(colorimetry::delta_e_2000(first, opposite), short_way, 1e-6);
                EXPECT_NEAR(colorimetry::delta_e_2000(opposite, first), short_way, 1e-6);
                ++pairs;
            }
        }
    }
    EXPECT_EQ(pairs, 49 * 24 * 3);
}

// The formulas as written, in long double: an independent computation with eleven more bits and
// an exponent range in which no square or seventh power of a double overflows. Where the two
// points (a′, b*) are known to be exactly opposite, their hues are exactly 180° apart, which
// eq. 10 and 14 count as the short way round.
namespace exact {

using Real = long double;
constexpr Real pi = std::numbers::pi_v<Real>;

Real square(Real x)
{
    return x * x;
}
Real cos_deg(Real d)
{
    return std::cos(d * pi / 180);
}
Real sin_deg(Real d)
{
    return std::sin(d * pi / 180);
}
Real hue(Real a, Real b)
{
    if (a == 0 && b == 0) {
        return 0;
    }
    const Real h = std::atan2(b, a) * 180 / pi;
    return h < 0 ? h + 360 : h;
}

Real delta_e_76(const Vec3& p, const Vec3& q)
{
    return std::sqrt(square(Real(p[0]) - q[0]) + square(Real(p[1]) - q[1]) +
                     square(Real(p[2]) - q[2]));
}

Real delta_e_94(const Vec3& p, const Vec3& q)
{
    const Real c1 = std::sqrt(square(Real(p[1])) + square(Real(p[2])));
    const Real c2 = std::sqrt(square(Real(q[1])) + square(Real(q[2])));
    const Real dh2 =
        std::max(square(Real(p[1]) - q[1]) + square(Real(p[2]) - q[2]) - square(c1 - c2), Real(0));
    return std::sqrt(square(Real(p[0]) - q[0]) + square((c1 - c2) / (1 + 0.045L * c1)) +
                     dh2 / square(1 + 0.015L * c1));
}

Real delta_e_2000(const Vec3& p, const Vec3& q, bool opposite = false)
{
    const Real l1 = p[0], a1 = p[1], b1 = p[2];
    const Real l2 = q[0], a2 = q[1], b2 = q[2];
    const Real mean_c = (std::sqrt(a1 * a1 + b1 * b1) + std::sqrt(a2 * a2 + b2 * b2)) / 2;
    const Real c7 = std::pow(mean_c, Real(7));
    const Real g = (1 - std::sqrt(c7 / (c7 + std::pow(Real(25), Real(7))))) / 2;
    const Real a1p = (1 + g) * a1, a2p = (1 + g) * a2;
    const Real c1 = std::sqrt(a1p * a1p + b1 * b1), c2 = std::sqrt(a2p * a2p + b2 * b2);
    const Real h1 = hue(a1p, b1);
    const Real h2 = hue(a2p, b2);
    Real dh = 0;
    Real mean_h = h1 + h2;
    if (opposite) {  // h2 is h1 + 180° or h1 − 180°, exactly
        dh = h1 < 180 ? 180 : -180;
        mean_h = h1 < 180 ? h1 + 90 : h1 - 90;
    } else if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
        if (std::fabs(h1 - h2) <= 180) {
            mean_h = (h1 + h2) / 2;
        } else {
            mean_h = (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
        }
    }
    const Real big_dh = 2 * std::sqrt(c1 * c2) * sin_deg(dh / 2);
    const Real mean_l = (l1 + l2) / 2, mean_cp = (c1 + c2) / 2;
    const Real t = 1 - 0.17L * cos_deg(mean_h - 30) + 0.24L * cos_deg(2 * mean_h) +
                   0.32L * cos_deg(3 * mean_h + 6) - 0.20L * cos_deg(4 * mean_h - 63);
    const Real theta = 30 * std::exp(-square((mean_h - 275) / 25));
    const Real cp7 = std::pow(mean_cp, Real(7));
    const Real r_c = 2 * std::sqrt(cp7 / (cp7 + std::pow(Real(25), Real(7))));
    const Real s_l = 1 + 0.015L * square(mean_l - 50) / std::sqrt(20 + square(mean_l - 50));
    const Real s_c = 1 + 0.045L * mean_cp;
    const Real s_h = 1 + 0.015L * mean_cp * t;
    const Real r_t = -sin_deg(2 * theta) * r_c;
    const Real l = (l2 - l1) / s_l, c = (c2 - c1) / s_c, h = big_dh / s_h;
    return std::sqrt(l * l + c * c + h * h + r_t * c * h);
}

}  // namespace exact

// Two colours whose a*, b* are exactly opposite, the second the first times −p/q: for every
// scale of the table and every point of a grid that both colours hold exactly (the first point
// times q, the second times −p, on a quarter-unit grid), either way round. 1 + G stretches both
// a* by the same factor, but the stretched values are rounded, so for most scales the two points
// (a′, b*) leave their common line by an ulp and their hues as rounded can come out just over
// 180° apart: the mean hue must still go the short way. Among them the example that came to
// light, −37.17, 17.14 against 111.51, −51.42 (exactly −3 times, as doubles too).
TEST(DeltaE2000, ExactlyOppositePairsFromATableOfScales)
{
    struct Scale {
        int p;
        int q;
    };
    constexpr Scale scales[] = {{1, 1}, {3, 1}, {3, 2},  {1, 10}, {1, 3},  {7, 4},
                                {5, 1}, {2, 5}, {9, 10}, {11, 7}, {13, 3}, {1, 9}};
    constexpr double lightness[][2] = {{50, 62}, {69.9466, 18.5486}, {0, 100}, {35.5, 35.5}};
    int pairs = 0;
    for (const Scale s : scales) {
        for (int i = -20; i <= 20; ++i) {
            for (int j = -20; j <= 20; ++j) {
                if (i == 0 && j == 0) {
                    continue;
                }
                const double a = i * 0.25;
                const double b = j * 0.25;
                const auto& l = lightness[static_cast<std::size_t>(i + j + 40) % 4];
                const Vec3 first = {l[0], s.q * a, s.q * b};
                const Vec3 second = {l[1], -s.p * a, -s.p * b};
                SCOPED_TRACE(testing::Message() << "scale " << s.p << "/" << s.q << ", a* "
                                                << first[1] << ", b* " << first[2]);
                const double expected =
                    static_cast<double>(exact::delta_e_2000(first, second, true));
                EXPECT_NEAR(colorimetry::delta_e_2000(first, second), expected, 1e-9);
                EXPECT_NEAR(colorimetry::delta_e_2000(second, first), expected, 1e-9);
                ++pairs;
            }
        }
    }
    EXPECT_EQ(pairs, static_cast<int>(std::size(scales)) * (41 * 41 - 1));

    const Vec3 first = {69.9466, -37.17, 17.14};
    const Vec3 second = {18.5486, 111.51, -51.42};
    ASSERT_EQ(second[1], -3 * first[1]);
    ASSERT_EQ(second[2], -3 * first[2]);
    expect_rounds_to(colorimetry::delta_e_2000(first, second), 68.7843, 4);
    expect_rounds_to(colorimetry::delta_e_2000(second, first), 68.7843, 4);
    EXPECT_NEAR(colorimetry::delta_e_2000(first, second),
                static_cast<double>(exact::delta_e_2000(first, second, true)), 1e-9);
}

// The caller's signs, as the tool will give them for colours typed as decimals: the example that
// came to light, whose a* and b* are exactly −0.1 times the other's as typed but not as doubles.
// From the doubles the second lies an ulp or so past 180° and the mean hue turns the other way
// (26.5101); as typed they are exactly opposite, which the formula evaluated on the decimals
// gives as 21.1481 (mpmath, 40 digits). And two colours whose a* and b* are mirror images across
// the a* axis as typed (10.1, 3.3 and 3 times 10.1, −3.3): as typed the mean hue is 0° exactly,
// Δθ of it nothing, 17.0529; as doubles the mean hue lies just below 360°, 17.0530.
TEST(DeltaE2000, TheCallersSignsDecideNearTies)
{
    const Vec3 first = {75.8136, 25.50, -0.35};
    const Vec3 second = {69.3850, -2.5500, 0.0350};
    ASSERT_TRUE(colorimetry::hue_signs_near_ties(first, second));
    expect_rounds_to(colorimetry::delta_e_2000(first, second), 26.5101, 4);
    expect_rounds_to(colorimetry::delta_e_2000(first, second, {.turn = 0, .mean_side = 0}), 21.1481,
                     4);
    expect_rounds_to(colorimetry::delta_e_2000(second, first, {.turn = 0, .mean_side = 0}), 21.1481,
                     4);

    const Vec3 left = {50, 10.1, 3.3};
    const Vec3 right = {60, 30.3, -9.9};
    ASSERT_TRUE(colorimetry::hue_signs_near_ties(left, right));
    expect_rounds_to(colorimetry::delta_e_2000(left, right), 17.0530, 4);
    expect_rounds_to(colorimetry::delta_e_2000(left, right, {.turn = -1, .mean_side = 0}), 17.0529,
                     4);
    expect_rounds_to(colorimetry::delta_e_2000(right, left, {.turn = 1, .mean_side = 0}), 17.0529,
                     4);
    // The doubles' own side: b*1·a*2 = 3.3·30.3 is below b*2·a*1 = 9.9·10.1 in magnitude there.
    EXPECT_EQ(colorimetry::delta_e_2000(left, right, {.turn = -1, .mean_side = -1}),
              colorimetry::delta_e_2000(left, right));
}

// Near 180° apart, the turn that the doubles themselves give leaves the double as it is, and 0
// (exactly opposite) gives the value of the exactly opposite pair; the colours swapped take the
// other turn. Points of a grid against their opposites with one coordinate an ulp up: moving b*2
// up by δ turns the cross product a*1·b*2 − b*1·a*2 by a*1·δ, moving a*2 up by −b*1·δ.
TEST(DeltaE2000, TheDoublesOwnSignsChangeNothing)
{
    const auto sign = [](double x) { return x > 0 ? 1 : -1; };
    int pairs = 0;
    for (int i = -6; i <= 6; ++i) {
        for (int j = -6; j <= 6; ++j) {
            if (i == 0 || j == 0) {
                continue;
            }
            const Vec3 first = {50, i * 3.25, j * 1.75};
            const Vec3 opposite = {62, -first[1], -first[2]};
            const double exactly_opposite = colorimetry::delta_e_2000(first, opposite);
            EXPECT_EQ(colorimetry::delta_e_2000(first, opposite, {.turn = 0}), exactly_opposite);
            for (const std::size_t coordinate : {1, 2}) {
                Vec3 second = opposite;
                second[coordinate] = std::nextafter(second[coordinate], HUGE_VAL);
                const int own = sign(coordinate == 2 ? first[1] : -first[2]);
                SCOPED_TRACE(testing::Message() << testing::PrintToString(first) << " against "
                                                << testing::PrintToString(second));
                ASSERT_TRUE(colorimetry::hue_signs_near_ties(first, second));
                const double plain = colorimetry::delta_e_2000(first, second);
                EXPECT_EQ(colorimetry::delta_e_2000(first, second, {.turn = own}), plain);
                EXPECT_EQ(colorimetry::delta_e_2000(second, first, {.turn = -own}), plain);
                EXPECT_NE(colorimetry::delta_e_2000(first, second, {.turn = -own}), plain);
                EXPECT_NEAR(colorimetry::delta_e_2000(first, second, {.turn = 0}), exactly_opposite,
                            1e-9);
                ++pairs;
            }
        }
    }
    EXPECT_EQ(pairs, 12 * 12 * 2);
}

// Away from the ties the signs are not used: colours 90°, 179.99999° and 200° apart, and mean
// hues 1e-5° from 0°, give their own double whatever the signs, and are not near ties; greys
// and colours that are not finite are not either.
TEST(DeltaE2000, SignsAwayFromTiesAreIgnored)
{
    const Vec3 first = {50, 30, 40};
    std::vector<Vec3> others;
    for (const double degrees : {90.0, 179.99999, 180.00001, 200.0}) {
        const double turn = degrees * std::numbers::pi / 180;
        others.push_back({60, 30 * std::cos(turn) - 40 * std::sin(turn),
                          30 * std::sin(turn) + 40 * std::cos(turn)});
    }
    const double mirror = (-2 * std::atan2(40.0, 30.0)) + 1e-5 * std::numbers::pi / 180;
    others.push_back({60, 30 * std::cos(mirror) - 40 * std::sin(mirror),
                      30 * std::sin(mirror) + 40 * std::cos(mirror)});
    for (const Vec3& second : others) {
        SCOPED_TRACE(testing::PrintToString(second));
        EXPECT_FALSE(colorimetry::hue_signs_near_ties(first, second));
        const double plain = colorimetry::delta_e_2000(first, second);
        for (const int turn : {-1, 0, 1}) {
            for (const int side : {-1, 0, 1}) {
                EXPECT_EQ(
                    colorimetry::delta_e_2000(first, second, colorimetry::HueSigns{turn, side}),
                    plain);
            }
        }
    }
    EXPECT_FALSE(colorimetry::hue_signs_near_ties({50, 0, 0}, {50, 0, 0}));
    EXPECT_FALSE(colorimetry::hue_signs_near_ties({50, 0, 0}, {50, -3, 4}));
    EXPECT_FALSE(colorimetry::hue_signs_near_ties({50, HUGE_VAL, 0}, {50, -1, 0}));
    EXPECT_TRUE(colorimetry::hue_signs_near_ties({50, 1e300, -2e300}, {50, -1e299, 2e299}));
    EXPECT_TRUE(colorimetry::hue_signs_near_ties({50, 3e-300, -4e-300}, {50, -6e-300, 8e-300}));
    EXPECT_TRUE(colorimetry::hue_signs_near_ties({50, 3, 4}, {50, 6, -8}));
}

// Points an ulp away from exactly opposite lie less or more than 180° apart, by about 1e-14°,
// less than the hues' own rounding: which way round is the short one, and so the mean hue, is
// decided by the exact side on which the second point lies. Points of a grid against their
// opposites with one coordinate moved by an ulp either way, in both orders.
TEST(DeltaE2000, AnUlpFromOppositeGoesTheWayItLies)
{
    if constexpr (std::numeric_limits<long double>::digits < 64) {
        GTEST_SKIP() << "long double cannot tell the hues apart here";
    }
    int pairs = 0;
    int long_ways = 0;
    for (int i = -12; i <= 12; ++i) {
        for (int j = -12; j <= 12; ++j) {
            if (i == 0 || j == 0) {
                continue;
            }
            const Vec3 first = {50, i * 3.25, j * 1.75};
            const Vec3 opposite = {62, -first[1], -first[2]};
            const double short_way = colorimetry::delta_e_2000(first, opposite);
            for (const std::size_t coordinate : {1, 2}) {
                for (const double towards : {-HUGE_VAL, HUGE_VAL}) {
                    Vec3 second = opposite;
                    second[coordinate] = std::nextafter(second[coordinate], towards);
                    SCOPED_TRACE(testing::Message() << testing::PrintToString(first) << " against "
                                                    << testing::PrintToString(second));
                    const auto expected = static_cast<double>(exact::delta_e_2000(first, second));
                    EXPECT_NEAR(colorimetry::delta_e_2000(first, second), expected, 1e-9);
                    EXPECT_NEAR(colorimetry::delta_e_2000(second, first), expected, 1e-9);
                    long_ways += std::fabs(expected - short_way) > 1e-6;
                    ++pairs;
                }
            }
        }
    }
    // Of the two moves of a coordinate, one turns the point just past 180°: the long way round.
    EXPECT_EQ(pairs, 24 * 24 * 4);
    EXPECT_EQ(long_ways, pairs / 2);
}

// Colours far beyond L*a*b*'s range (reached with --unchecked or from other systems' extreme
// values): no square, product or seventh power that overflows may turn the result into nan or
// inf where the difference itself is a double. L* and the chroma log-uniform up to 1e308, the
// hue uniform, against the formulas in long double.
TEST(DeltaE, HugeValuesGiveTheDifferenceNotNan)
{
    if constexpr (std::numeric_limits<long double>::max_exponent <= 1024) {
        GTEST_SKIP() << "long double has the range of double here";
    }
    std::mt19937_64 random(25);
    std::uniform_real_distribution<double> exponent(-3.0, 308.0);
    std::uniform_real_distribution<double> turn(0.0, 2 * std::numbers::pi);
    std::bernoulli_distribution negative(0.5);
    const auto colour = [&] {
        const double l = std::pow(10.0, exponent(random));
        const double chroma = std::pow(10.0, exponent(random));
        const double hue = turn(random);
        return Vec3{negative(random) ? -l : l, chroma * std::cos(hue), chroma * std::sin(hue)};
    };
    const auto relative = [](double got, exact::Real want) {
        return std::fabs((static_cast<exact::Real>(got) - want) / want);
    };
    for (int n = 0; n < 20000; ++n) {
        const Vec3 p = colour();
        const Vec3 q = colour();
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(p) << " against " << testing::PrintToString(q));
        EXPECT_LT(relative(colorimetry::delta_e_76(p, q), exact::delta_e_76(p, q)), 1e-12);
        EXPECT_LT(relative(colorimetry::delta_e_94(p, q), exact::delta_e_94(p, q)), 1e-9);
        EXPECT_LT(relative(colorimetry::delta_e_2000(p, q), exact::delta_e_2000(p, q)), 1e-9);
    }
}

// The case that came to light, and the edges: a difference beyond the largest double is inf; one
// within it is the double, however large the values it comes from.
TEST(DeltaE, OverflowGivesTheValueOrInf)
{
    struct Case {
        Vec3 first;
        Vec3 second;
    };
    constexpr double big = std::numeric_limits<double>::max();
    const Case cases[] = {
        {{50, 1e308, 0}, {50, 0, 0}},        // the case found: CIE94 22.22, CIEDE2000 44.44
        {{50, 1e200, -1e200}, {50, 0, 0}},   // chromas whose squares overflow
        {{1e308, 0, 0}, {-1e308, 0, 0}},     // ΔL beyond the doubles: inf
        {{1e308, 0, 0}, {-5e307, 0, 0}},     // ΔL* beyond, ΔL′/SL not
        {{50, big, big}, {50, -big, -big}},  // chromas beyond the doubles
        {{50, 1e45, 0}, {50, 1e45, 1}},      // C^7 beyond the doubles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.first) << " against "
                                        << testing::PrintToString(c.second));
        const auto expect_exact = [](double got, exact::Real want) {
            if (std::isinf(want) || want > static_cast<exact::Real>(big)) {
                EXPECT_EQ(got, HUGE_VAL);
            } else {
                EXPECT_NEAR(got, static_cast<double>(want), 1e-9 * static_cast<double>(want));
            }
        };
        expect_exact(colorimetry::delta_e_76(c.first, c.second),
                     exact::delta_e_76(c.first, c.second));
        expect_exact(colorimetry::delta_e_94(c.first, c.second),
                     exact::delta_e_94(c.first, c.second));
        expect_exact(colorimetry::delta_e_2000(c.first, c.second),
                     exact::delta_e_2000(c.first, c.second));
    }
    EXPECT_EQ(colorimetry::delta_e_76({50, 1e308, 0}, {50, 0, 0}), 1e308);
}

// A colour with nan in it is nan from every colour; one with an infinite value and no nan is
// infinitely far from every colour, itself included.
TEST(DeltaE, NonFiniteValues)
{
    const double inf = HUGE_VAL;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Vec3 first;
        Vec3 second;
        bool is_nan;
    };
    const Case cases[] = {
        {{50, inf, 0}, {50, 0, 0}, false},   {{50, 0, 0}, {-inf, 0, 0}, false},
        {{50, inf, 0}, {50, inf, 0}, false}, {{50, -inf, inf}, {50, 1, 1}, false},
        {{50, nan, 0}, {50, 0, 0}, true},    {{50, 0, 0}, {nan, 0, 0}, true},
        {{50, inf, 0}, {50, 0, nan}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << testing::PrintToString(c.first) << " against "
                                        << testing::PrintToString(c.second));
        for (const double d : {colorimetry::delta_e_76(c.first, c.second),
                               colorimetry::delta_e_94(c.first, c.second),
                               colorimetry::delta_e_2000(c.first, c.second),
                               colorimetry::delta_e_94(c.second, c.first),
                               colorimetry::delta_e_2000(c.second, c.first)}) {
            if (c.is_nan) {
                EXPECT_TRUE(std::isnan(d)) << d;
            } else {
                EXPECT_EQ(d, inf);
            }
        }
    }
}

TEST(DeltaE2000, SameColourIsZero)
{
    for (const Vec3& lab : {Vec3{50, 0, 0}, Vec3{0, 0, 0}, Vec3{100, -0.0, 0}, Vec3{35, -44, 3.8},
                            Vec3{61.29, 3.72, -5.39}}) {
        EXPECT_EQ(colorimetry::delta_e_2000(lab, lab), 0.0);
    }
}

// The first pair of the table: the example the colour difference is documented with, where the
// three formulas give CIE76 = 4.0011, CIE94 = 1.3950 and CIEDE2000 = 2.0425.
TEST(DeltaE, DocumentedExample)
{
    const Vec3 reference = {50, 2.6772, -79.7751};
    const Vec3 sample = {50, 0, -82.7485};
    expect_rounds_to(colorimetry::delta_e_76(reference, sample), 4.0011, 4);
    expect_rounds_to(colorimetry::delta_e_94(reference, sample), 1.3950, 4);
    expect_rounds_to(colorimetry::delta_e_2000(reference, sample), 2.0425, 4);
}

// The weights as general colour libraries publish them: colour-science's delta_E_CIE2000 with
// textiles=True (kL = 2; its third pair as its releases give it since the mean hue was mended,
// 70.63213819, the value the formula gives) and delta_E_CIE1994 with textiles=True (kL = 2,
// K1 = 0.048, K2 = 0.014), colour/difference/tests/test_delta_e.py; and Bruce Lindbloom's
// calculator for CIE94's textile weights as redgreenblue's tests (test_cie_1994.rb) quote it, sRGB
// blue the reference and red the sample.
TEST(DeltaE, MatchesPublishedWeightedValues)
{
    const colorimetry::Ciede2000Weights textiles_2000{.k_l = 2.0};
    const Vec3 reference = {100, 21.57210357, 272.22819350};
    // clang-format off
    const PublishedCase ciede2000_cases[] = {
        {reference, {50, 426.67945353, 72.39590835}, 95.79205352, 8, "colour-science"},
        {reference, {50, 74.05216981, 276.45318193}, 23.55420943, 8, "colour-science"},
        {reference, {50, 8.32281957, -73.58297716},  70.63213819, 8, "colour-science"},
    };
    const PublishedCase cie94_cases[] = {
        {reference, {100, 426.67945353, 72.39590835}, 88.335553057506502, 9, "colour-science"},
        {reference, {100, 74.05216981, 276.45318193}, 10.612657890048272, 9, "colour-science"},
        {reference, {100, 8.32281957, -73.58297716},  60.368687261063329, 9, "colour-science"},
        {{32.29700944, 79.1875174, -107.86016289}, {53.24078887, 80.09249429, 67.2031914},
         61.104673, 6, "Lindbloom"},
    };
    // clang-format on
    for (const PublishedCase& c : ciede2000_cases) {
        SCOPED_TRACE(c.source);
        expect_rounds_to(colorimetry::delta_e_2000(c.reference, c.sample, textiles_2000), c.delta_e,
                         c.decimals);
        expect_rounds_to(colorimetry::delta_e_2000(c.sample, c.reference, textiles_2000), c.delta_e,
                         c.decimals);
    }
    for (const PublishedCase& c : cie94_cases) {
        SCOPED_TRACE(c.source);
        expect_rounds_to(
            colorimetry::delta_e_94(c.reference, c.sample, colorimetry::cie94_textiles), c.delta_e,
            c.decimals);
    }
}

// The default weights give the unweighted doubles bit for bit, and a weight of 1 is the default:
// random pairs in and around L*a*b*'s range, and the edges (greys, opposite, huge, non-finite).
TEST(DeltaE, DefaultWeightsGiveTheUnweightedDoubles)
{
    std::mt19937_64 random(37);
    std::uniform_real_distribution<double> lightness(-10, 110);
    std::uniform_real_distribution<double> ab(-150, 150);
    std::vector<std::pair<Vec3, Vec3>> pairs = {
        {{50, 0, 0}, {60, 0, 0}},       {{50, 0, 0}, {50, -1, 2}},
        {{50, 3, 4}, {62, -3, -4}},     {{50, 1e200, -1e200}, {1e300, 0, 1}},
        {{50, HUGE_VAL, 0}, {0, 0, 0}}, {{50, 1e-300, 0}, {50, 0, -1e-300}},
    };
    for (int n = 0; n < 10000; ++n) {
        pairs.push_back({{lightness(random), ab(random), ab(random)},
                         {lightness(random), ab(random), ab(random)}});
    }
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    for (const auto& [p, q] : pairs) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(p) << " against " << testing::PrintToString(q));
        EXPECT_TRUE(same(colorimetry::delta_e_2000(p, q, colorimetry::Ciede2000Weights{}),
                         colorimetry::delta_e_2000(p, q)));
        EXPECT_TRUE(same(colorimetry::delta_e_2000(p, q, {.k_l = 1.0, .k_c = 1.0, .k_h = 1.0}),
                         colorimetry::delta_e_2000(p, q)));
        EXPECT_TRUE(same(colorimetry::delta_e_94(p, q, colorimetry::Cie94Weights{}),
                         colorimetry::delta_e_94(p, q)));
    }
}

// Over arrays, a block of pairs at a time, the doubles of one pair at a time, with and without
// weights: random pairs in and around L*a*b*'s range with greys, opposite and mirrored pairs,
// huge, tiny and non-finite values among them, more than one block and a part of one.
TEST(DeltaE2000, ArraysGiveTheDoublesOfOnePairAtATime)
{
    std::mt19937_64 random(2000);
    std::uniform_real_distribution<double> lightness(-10, 110);
    std::uniform_real_distribution<double> ab(-150, 150);
    std::vector<Vec3> first;
    std::vector<Vec3> second;
    const Vec3 edges[] = {{50, 0, 0},           {50, 3, 4},          {62, -3, -4},
                          {50, 3, -4},          {50, 1e200, -1e200}, {1e300, 0, 1},
                          {50, HUGE_VAL, 0},    {50, 1e-300, 0},     {50, 0, -1e-300},
                          {std::nan(""), 0, 0}, {50, -0.0, 0.0},     {69.3850, -2.55, 0.035}};
    for (const Vec3& p : edges) {
        for (const Vec3& q : edges) {
            first.push_back(p);
            second.push_back(q);
        }
    }
    for (int n = 0; n < 5000; ++n) {
        first.push_back({lightness(random), ab(random), ab(random)});
        second.push_back({lightness(random), ab(random), ab(random)});
    }
    const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    for (const colorimetry::Ciede2000Weights weights :
         {colorimetry::Ciede2000Weights{}, colorimetry::Ciede2000Weights{2.0, 1.5, 0.5}}) {
        std::vector<double> out(first.size());
        colorimetry::delta_e_2000(first, second, out, weights);
        for (std::size_t i = 0; i < first.size(); ++i) {
            SCOPED_TRACE(testing::Message() << testing::PrintToString(first[i]) << " against "
                                            << testing::PrintToString(second[i]));
            ASSERT_TRUE(same(out[i], colorimetry::delta_e_2000(first[i], second[i], weights)));
        }
    }
    std::vector<double> none;
    colorimetry::delta_e_2000({}, {}, none);  // nothing to do
}

// Differences far below 1: a difference the sum of squares would underflow comes out as itself,
// not 0 (two greys 1e-200 apart in L*, two colours 1e-200 apart in a*).
TEST(DeltaE, TinyDifferencesDoNotUnderflow)
{
    const Vec3 grey = {50, 0, 0};
    EXPECT_DOUBLE_EQ(colorimetry::delta_e_76(grey, {50 + 0x1p-40, 0, 0}), 0x1p-40);
    EXPECT_DOUBLE_EQ(colorimetry::delta_e_76({0, 0, 0}, {1e-200, 0, 0}), 1e-200);
    EXPECT_DOUBLE_EQ(colorimetry::delta_e_76({0, 3e-200, 0}, {0, 0, 4e-200}), 5e-200);
    EXPECT_DOUBLE_EQ(colorimetry::delta_e_94({0, 0, 0}, {0, 3e-200, 4e-200}), 5e-200);
    // CIEDE2000 of two greys 1e-200 apart at L* 50: SL = 1, and ΔE = ΔL*.
    EXPECT_DOUBLE_EQ(colorimetry::delta_e_2000({50, 0, 0}, {50 + 0x1p-45, 0, 0}), 0x1p-45);
    EXPECT_GT(colorimetry::delta_e_2000({0, 1e-200, 0}, {0, 0, 1e-200}), 0.0);
}

// python-colormath's CIE76 values (tests/test_color_diff.py, test_color_diff_matrix.py).
TEST(DeltaE76, MatchesPublishedValues)
{
    const Vec3 reference = {0.9, 16.3, -2.22};
    expect_rounds_to(colorimetry::delta_e_76(reference, {0.7, 14.2, -1.80}), 2.151, 3);
    expect_rounds_to(colorimetry::delta_e_76(reference, {69.34, -0.88, -52.57}), 86.685, 3);
    expect_rounds_to(colorimetry::delta_e_76({69.34, -0.88, -52.57}, reference), 86.685, 3);
    EXPECT_EQ(colorimetry::delta_e_76({100, 0, 0}, {0, 0, 0}), 100.0);  // white to black
}

// CIE94 with the graphic-arts weights, the first colour the reference, as general colour
// libraries publish it: colour-science's delta_E_CIE1994 (textiles=False) to fifteen digits, and
// python-colormath's delta_e_cie1994 with its default (graphic-arts) weights.
TEST(DeltaE94, MatchesPublishedGraphicArtsValues)
{
    // clang-format off
    const PublishedCase cases[] = {
        {{100, 21.57210357, 272.22819350}, {100, 426.67945353, 72.39590835}, 83.779225500887094, 9, "colour-science"},
        {{100, 21.57210357, 272.22819350}, {100, 74.05216981, 276.45318193}, 10.053931954553839, 9, "colour-science"},
        {{100, 21.57210357, 272.22819350}, {100, 8.32281957, -73.58297716},  57.535453706667425, 9, "colour-science"},
        {{0.9, 16.3, -2.22}, {0.7, 14.2, -1.80},     1.249,   3, "colormath"},
        {{0.9, 16.3, -2.22}, {69.34, -0.88, -52.57}, 78.0778, 4, "colormath"},
    };
    // clang-format on
    for (const PublishedCase& c : cases) {
        SCOPED_TRACE(c.source);
        expect_rounds_to(colorimetry::delta_e_94(c.reference, c.sample), c.delta_e, c.decimals);
    }
}

// SC and SH weigh by the reference's chroma: with a grey reference both are 1 and CIE94 is
// CIE76, however colourful the sample; the other way round it is smaller.
TEST(DeltaE94, WeightsByTheReferenceChroma)
{
    const Vec3 grey = {50, 0, 0};
    const Vec3 colourful = {50, 30, -40};  // chroma 50
    EXPECT_DOUBLE_EQ(colorimetry::delta_e_94(grey, colourful), 50.0);
    EXPECT_LT(colorimetry::delta_e_94(colourful, grey), 50.0 / 2);
}

// ΔH² = Δa*² + Δb*² − ΔC*² is a difference of nearly equal squares wherever the hues nearly agree,
// and rounding can take it below 0: for two colours one ulp apart in a* (the chromas' last bits
// move more than the a* difference's square) the whole sum under the root would be negative.
// Also python-colormath's regression pairs (test_cie1994_negative_square_root, and the domain
// error of its ticket 98).
TEST(DeltaE94, RoundingNeverGivesNan)
{
    const Vec3 reference = {50, 100, 186};
    const Vec3 one_ulp_away = {50, std::nextafter(100.0, 200.0), 186};
    const double tiny = colorimetry::delta_e_94(reference, one_ulp_away);
    EXPECT_FALSE(std::isnan(tiny));
    EXPECT_LE(tiny, colorimetry::delta_e_76(reference, one_ulp_away));

    const double same_hue = colorimetry::delta_e_94({0.9, 1, 1}, {0.7, 0, 0});
    EXPECT_FALSE(std::isnan(same_hue));
    EXPECT_GT(same_hue, 0.2);  // at least the ΔL* of 0.2
    EXPECT_DOUBLE_EQ(colorimetry::delta_e_94({50, 0, 0}, {50, -1, 2}), std::sqrt(5.0));
    EXPECT_EQ(colorimetry::delta_e_94({50, 1, 1}, {50, 1, 1}), 0.0);
}

}  // namespace
}  // namespace tintora
