// Random batch lines for differential runs of tintora-convert: every one of the 49 system pairs
// of the seven systems (81 pairs with the LCh forms, given "polar"), values inside and far
// outside their ranges, the edges where formulas divide by zero or overflow, and some lines that
// must be refused. The same count, seed and choice of systems always give the same bytes; the
// seven alone give lines that a tool without the LCh forms reads the same way. Given
// "difference", the lines are pairs of colours for --difference: any of the nine systems or HEX
// on either side, and among them L*a*b* pairs whose a*, b* are exactly or nearly opposite.
//
//     random_requests COUNT [SEED [polar|difference]] > lines.txt
//     (tests/differential/differential.py)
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

namespace tintora {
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

    void difference_line(std::string& out)
    {
        const std::uint64_t kind = below(100);
        if (kind < 3) {
            static constexpr std::array<std::string_view, 6> lines = {"Lab 50 0 0 Lab 50 0",
                                                                      "HSL 1 2 3 Lab 1 2 3",
                                                                      "HEX #12345 Lab 1 2 3",
                                                                      "Lab 50 x 0 HEX #123456",
                                                                      "HEX",
                                                                      "Lab 50 0 0 HEX #abc #def"};
            out += lines[below(lines.size())];
            out += '\n';
            return;
        }
        const char separator = "\t ,"[below(3)];
        if (kind < 13) {  // L*a*b* colours whose a*, b* are opposite, as decimal text
            opposite_pair(out, separator);
            return;
        }
        colour(out, separator);
        out += separator;
        colour(out, separator);
        out += '\n';
    }

private:
    void colour(std::string& out, char separator)
    {
        if (below(8) == 0) {
            const std::uint64_t rgb = below(1U << 24);
            std::array<char, 8> text{};
            const bool short_form = below(4) == 0;
            const int length =
                short_form
                    ? std::snprintf(text.data(), text.size(), "%s%03llx", below(2) == 0 ? "#" : "",
                                    static_cast<unsigned long long>(rgb & 0xfff))
                    : std::snprintf(text.data(), text.size(), "%s%06llX", below(2) == 0 ? "#" : "",
                                    static_cast<unsigned long long>(rgb));
            out += below(2) == 0 ? "HEX" : "hex";
            out += separator;
            out.append(text.data(), static_cast<std::size_t>(length));
            return;
        }
        const ColourSystem& source = conversion::system_row(
            static_cast<int>(below(static_cast<std::uint64_t>(conversion::all_system_count))) + 1);
        out += spelling(source, below(4));
        const std::uint64_t kind = below(100);
        for (int v = 0; v < 3; ++v) {
            out += separator;
            value(out, v == 0 ? source.first : (v == 1 ? source.rest : source.third), kind);
        }
    }

    // L*a*b* a*, b* with two decimals, and the opposite point −s times it written with up to
    // four decimals (exactly −s times as decimals; as doubles exactly opposite or an ulp beside).
    void opposite_pair(std::string& out, char separator)
    {
        static constexpr double scales[] = {1, 3, 1.5, 0.1, 0.3, 7, 2.5, 0.2, 1.1, 0.7, 10};
        const double s = scales[below(std::size(scales))];
        const double a = (static_cast<double>(below(8001)) - 4000.0) / 100.0;
        const double b = (static_cast<double>(below(8001)) - 4000.0) / 100.0;
        for (const double scale : {-1.0, s}) {
            out += "Lab";
            out += separator;
            number(out, static_cast<double>(below(10001)) / 100.0, std::chars_format::fixed, 2);
            for (const double v : {a, b}) {
                out += separator;
                number(out, -scale * v, std::chars_format::fixed, 4);
            }
            out += scale < 0.0 ? separator : '\n';
        }
    }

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
}  // namespace tintora

int main(int argc, char** argv)
{
    const bool polar = argc == 4 && std::string_view(argv[3]) == "polar";
    const bool difference = argc == 4 && std::string_view(argv[3]) == "difference";
    if (argc < 2 || argc > 4 || (argc == 4 && !polar && !difference)) {
        std::fprintf(stderr, "usage: random_requests COUNT [SEED [polar|difference]]\n");
        return 2;
    }
    const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    tintora::Generator generator(seed, polar ? tintora::conversion::all_system_count
                                             : tintora::conversion::system_count);
    std::string block;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (difference) {
            generator.difference_line(block);
        } else {
            generator.line(block);
        }
        if (block.size() > (1U << 20)) {
            std::fwrite(block.data(), 1, block.size(), stdout);
            block.clear();
        }
    }
    std::fwrite(block.data(), 1, block.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
