// Random batch lines for differential runs of tintora-convert: every one of the 49 system pairs
// of the seven systems (81 pairs with the LCh forms, given "polar"), values inside and far
// outside their ranges, the edges where formulas divide by zero or overflow, and some lines that
// must be refused. The same count, seed and choice of systems always give the same bytes; the
// seven alone give lines that a tool without the LCh forms reads the same way.
//
//     random_requests COUNT [SEED [polar]] > lines.txt   (tests/differential/differential.py)
#include "conversion/systems.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

using conversion::Bounds;
using conversion::ColourSystem;

// The ways a system may be named on a batch line.
std::string_view spelling(const ColourSystem& row, std::uint64_t pick)
{
    static constexpr std::array<std::string_view, 9> lower = {
        "rgb", "cmy", "xyz", "yxy", "l*a*b*", "l*u*v*", "hsv", "lch(ab)", "lch(uv)"};
    static constexpr std::array<std::string_view, 9> digit = {"1", "2", "3", "4", "5",
                                                              "6", "7", "8", "9"};
    static constexpr std::array<std::string_view, 9> alias = {"RGB", "CMY", "XYZ", "YXY",  "Lab",
                                                              "Luv", "HSV", "LCh", "LChuv"};
    const auto i = static_cast<std::size_t>(row.number - 1);
    switch (pick % 4) {
    case 0: return row.name;
    case 1: return lower[i];
    case 2: return digit[i];
    default: return alias[i];
    }
}

class Generator {
public:
    Generator(std::uint64_t seed, int systems) : m_rng(seed), m_systems(systems) {}

    void line(std::string& out)
    {
        const std::uint64_t kind = below(100);
        if (kind < 3) {
            bad_line(out);
            return;
        }
        const auto systems = static_cast<std::uint64_t>(m_systems);
        const ColourSystem& source = conversion::system_row(static_cast<int>(below(systems)) + 1);
        const ColourSystem& target = conversion::system_row(static_cast<int>(below(systems)) + 1);
        const char separator = "\t ,"[below(3)];
        out += spelling(source, below(4));
        out += separator;
        out += spelling(target, below(4));
        const bool grey = below(20) == 0;
        std::string first_value;
        for (int v = 0; v < 3; ++v) {
            out += separator;
            const Bounds bounds = v == 0 ? source.first : (v == 1 ? source.rest : source.third);
            if (grey && v > 0 && source.number <= 2) {
                out += first_value;  // R = G = B: a grey, which has no dominant wavelength
                continue;
            }
            const std::size_t start = out.size();
            value(out, bounds, kind);
            if (v == 0) {
                first_value = out.substr(start);
            }
        }
        out += '\n';
    }

private:
    std::uint64_t below(std::uint64_t n) { return m_rng() % n; }
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng); }

    void number(std::string& out, double v, std::chars_format format, int precision)
    {
        std::array<char, 400> text{};
        const auto end =
            std::to_chars(text.data(), text.data() + text.size(), v, format, precision).ptr;
        out.append(text.data(), end);
    }

    void value(std::string& out, Bounds b, std::uint64_t kind)
    {
        const double span = b.upper - b.lower;
        if (kind < 55) {  // inside the range, a few decimals
            number(out, b.lower + span * unit(), std::chars_format::fixed,
                   static_cast<int>(below(7)));
        } else if (kind < 70) {  // whole numbers, bounds included
            number(out, b.lower + static_cast<double>(below(static_cast<std::uint64_t>(span) + 1)),
                   std::chars_format::fixed, 0);
        } else if (kind < 78) {  // a bound or zero exactly, or just inside or outside a bound
            const double edges[] = {b.lower,        b.upper,        0.0,
                                    b.lower - 1e-9, b.upper + 1e-9, b.lower + 1e-12,
                                    b.upper - 1e-12};
            number(out, edges[below(std::size(edges))], std::chars_format::general, 17);
        } else if (kind < 88) {  // beyond the range: refused unless the range is not checked
            number(out, b.lower - span + 3 * span * unit(), std::chars_format::fixed,
                   static_cast<int>(below(4)));
        } else if (kind < 96) {  // tiny and huge magnitudes, in exponent form
            const double sign = below(4) == 0 ? -1.0 : 1.0;
            const double exponent = -320.0 + 640.0 * unit();
            number(out, sign * std::pow(10.0, exponent), std::chars_format::scientific,
                   static_cast<int>(below(17)));
        } else {  // beyond the doubles, or where the formulas divide by zero
            static constexpr std::array<std::string_view, 8> edges = {
                "1e999", "-1e999", "0", "1e-320", "4.9e-324", "-0", "0.0000", "1e-307"};
            out += edges[below(edges.size())];
        }
    }

    void bad_line(std::string& out)
    {
        static constexpr std::array<std::string_view, 8> lines = {
            "HSL RGB 1 2 3",  "RGB CMY 1 2",      "RGB CMY 1 x 3",
            "rgb,,cmy,1,2,3", "# a comment",      "",
            "10 1 1 1 1",     "RGB CMY nan inf 1"};
        out += lines[below(lines.size())];
        out += '\n';
    }

    std::mt19937_64 m_rng;
    int m_systems;
};

}  // namespace

int main(int argc, char** argv)
{
    const bool polar = argc == 4 && std::string_view(argv[3]) == "polar";
    if (argc < 2 || argc > 4 || (argc == 4 && !polar)) {
        std::fprintf(stderr, "usage: random_requests COUNT [SEED [polar]]\n");
        return 2;
    }
    const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    Generator generator(seed, polar ? conversion::all_system_count : conversion::system_count);
    std::string block;
    for (std::uint64_t i = 0; i < count; ++i) {
        generator.line(block);
        if (block.size() > (1U << 20)) {
            std::fwrite(block.data(), 1, block.size(), stdout);
            block.clear();
        }
    }
    std::fwrite(block.data(), 1, block.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
