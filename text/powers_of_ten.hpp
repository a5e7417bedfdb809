#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The powers of ten that numbers are read and written with, one table of each kind.
namespace tintora::text {

// 10^0 to 10^22 as doubles, each exact: 10^22 = 2^22·5^22 and 5^22 < 2^53, while 5^23 is not.
// A whole number of at most 2^53 times or over one of them is one correctly rounded operation.
inline constexpr std::array<double, 23> exact_powers_of_ten = [] {
    std::array<double, 23> powers{};
    double power = 1.0;
    for (double& p : powers) {
        p = power;
        power *= 10.0;  // exact while the power stays below 2^53·2^22
    }
    return powers;
}();
static_assert(exact_powers_of_ten[22] == 1e22);

// 10^0 to 10^19, every power of ten that 64 bits hold.
inline constexpr std::array<std::uint64_t, 20> whole_powers_of_ten = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;  // wraps only after the last, which is not stored
    }
    return powers;
}();
static_assert(whole_powers_of_ten[19] == 10'000'000'000'000'000'000ULL);

}  // namespace tintora::text
