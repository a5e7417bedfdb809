/*
 * Runs run_cycle over every ordered pair of systems 1 to system_count on 3000 triples drawn from
 * special doubles, ordinary values in −400 to 400 and random bit patterns, with a fixed seed so
 * that each run sees the same inputs. For each result it checks three things: the sample colour
 * has the "#rrggbb" form, a cycle from a system to itself gives the first input back bit for bit,
 * and each target value and dw formats as a number or as a spelling of a special value.
 */
#include "conversion/cycle.hpp"

#include "conversion/systems.hpp"
#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>

namespace tintora {
namespace {

using limits = std::numeric_limits<double>;

bool well_formed(const std::string& color)
{
    // Exactly seven characters and lowercase digits only, so "#FFFFFF" or "#fff" fail.
    if (color.size() != 7 || color[0] != '#') {
        return false;
    }
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = color[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// A displayed value is a decimal number or one of the spellings of the special values.
bool shows_as_number(const std::string& text)
{
    // The special spellings are tested first, so a nan or infinity passes even if parse_number
    // refuses it.
    return text == "nan" || text == "inf" || text == "-inf" || text::parse_number(text).has_value();
}

// Every pair of systems on values that no range test would let through: the cycle must give a
// result with a well-formed sample colour and no undefined behaviour (the sanitizer build stops
// at the first report).
TEST(ConversionCycleRobustness, AnyInputGivesAWellFormedResult)
{
    constexpr std::array<double, 16> specials{limits::quiet_NaN(),
                                              -limits::quiet_NaN(),
                                              limits::infinity(),
                                              -limits::infinity(),
                                              limits::max(),
                                              -limits::max(),
                                              limits::min(),
                                              limits::denorm_min(),
                                              0.0,
                                              -0.0,
                                              1e300,
                                              -1e300,
                                              1e-300,
                                              -1.0,
                                              360.0,
                                              255.0};
    std::mt19937_64 rng(49);
    std::uniform_int_distribution<std::size_t> pick(0, specials.size() - 1);
    std::uniform_real_distribution<double> ordinary(-400.0, 400.0);
    const auto value = [&](int kind) {
        switch (kind % 3) {
        case 0: return specials[pick(rng)];
        case 1: return ordinary(rng);
        // Any 64 bits make a double, so payload nans, subnormals and infinities all turn up.
        default: return std::bit_cast<double>(rng());  // any bit pattern
        }
    };
    for (int i = 0; i < 3000; ++i) {
        // The kinds follow i % 3, (i / 3) % 3 and (i / 9) % 3, so every 27 steps cover all
        // combinations; i = 5 gives k a bit pattern, l an ordinary value and m a special.
        const double k = value(i), l = value(i / 3), m = value(i / 9);
        for (int source = 1; source <= conversion::system_count; ++source) {
            for (int target = 1; target <= conversion::system_count; ++target) {
                const conversion::CycleResult r = conversion::run_cycle(source, target, k, l, m);
                ASSERT_TRUE(well_formed(r.sample_color()))
                    << r.sample_color() << " for " << source << " -> " << target << " of " << k
                    << ", " << l << ", " << m;
                if (source == target) {
                    // Bit patterns are compared because == never holds for nan and does not tell
                    // 0.0 from −0.0.
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(r.target[0]),
                              std::bit_cast<std::uint64_t>(k));
                }
                for (double v : r.target) {
                    ASSERT_TRUE(shows_as_number(text::format_fixed(v, 2)));
                }
                ASSERT_TRUE(shows_as_number(text::format_fixed(r.dw, 1)));
            }
        }
    }
}

}  // namespace
}  // namespace tintora
