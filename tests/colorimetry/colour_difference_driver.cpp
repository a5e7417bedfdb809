// The colour differences of colorimetry/, one a line, for the exactness test
// (colour_difference_exactness_test.py), which holds them against an exact reference. Each line of
// standard input is a method and its numbers, each a double as C's strtod reads it (hexadecimal
// floats give the doubles exactly):
//
//     2000 kL kC kH L1 a1 b1 L2 a2 b2
//     94 kL kC kH K1 K2 L1 a1 b1 L2 a2 b2
//     76 L1 a1 b1 L2 a2 b2
//
// and each line of standard output the difference as a hexadecimal float ("%a"). A line that is
// none of these ends the program with status 2.
#include "colorimetry/colour_difference.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Reads `count` doubles from the rest of `line` after `at`; false if there are not as many.
template <std::size_t count> bool read_numbers(const char* at, std::array<double, count>& out)
{
    for (double& v : out) {
        char* end = nullptr;
        v = std::strtod(at, &end);
        if (end == at) {
            return false;
        }
        at = end;
    }
    return true;
}

}  // namespace

int main()
{
    namespace c = tintora::colorimetry;
    std::array<char, 1024> line{};
    while (std::fgets(line.data(), static_cast<int>(line.size()), stdin) != nullptr) {
        char* end = nullptr;
        const long method = std::strtol(line.data(), &end, 10);
        double value = 0.0;
        if (std::array<double, 9> v{}; method == 2000 && read_numbers(end, v)) {
            value = c::delta_e_2000({v[3], v[4], v[5]}, {v[6], v[7], v[8]},
                                    c::Ciede2000Weights{.k_l = v[0], .k_c = v[1], .k_h = v[2]});
        } else if (std::array<double, 11> w{}; method == 94 && read_numbers(end, w)) {
            value = c::delta_e_94(
                {w[5], w[6], w[7]}, {w[8], w[9], w[10]},
                c::Cie94Weights{.k_l = w[0], .k_c = w[1], .k_h = w[2], .k1 = w[3], .k2 = w[4]});
        } else if (std::array<double, 6> u{}; method == 76 && read_numbers(end, u)) {
            value = c::delta_e_76({u[0], u[1], u[2]}, {u[3], u[4], u[5]});
        } else {
            std::fprintf(stderr, "colour_difference_driver: not a line it reads: %s", line.data());
            return 2;
        }
        std::printf("%a\n", value);
    }
    return 0;
}
