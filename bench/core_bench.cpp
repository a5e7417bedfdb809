// The whole conversion cycle per source system, and the dominant wavelength alone; the colour
// differences alone, and the C library's calls that CIEDE2000 still makes.
#include "colorimetry/cie1976.hpp"
#include "colorimetry/colour_difference.hpp"
#include "colorimetry/d50.hpp"
#include "colorimetry/dominant_wavelength.hpp"
#include "colorimetry/oklab.hpp"
#include "colorimetry/rgb_spaces.hpp"
#include "colorimetry/srgb.hpp"
#include "colorimetry/white_point.hpp"
#include "conversion/cycle.hpp"
#include "conversion/systems.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace tintora {
namespace {

using conversion::Triple;

// A few hundred in-range source triples per system, so that branches are not all predicted.
std::vector<Triple> source_triples(int system)
{
    const conversion::ColourSystem& row = conversion::system_row(system);
    std::mt19937_64 rng(static_cast<std::uint64_t>(system));
    std::uniform_real_distribution<double> first(row.first.lower, row.first.upper);
    std::uniform_real_distribution<double> rest(row.rest.lower, row.rest.upper);
    std::vector<Triple> triples(512);
    for (Triple& t : triples) {
        t = {first(rng), rest(rng), rest(rng)};
    }
    return triples;
}

// One source system to every target in turn (all seven), with the dominant wavelength.
void BM_Cycle(benchmark::State& state)
{
    const int source = static_cast<int>(state.range(0));
    const std::vector<Triple> triples = source_triples(source);
    std::size_t i = 0;
    int target = 1;
    for (auto _ : state) {
        const Triple& t = triples[i];
        benchmark::DoNotOptimize(conversion::run_cycle(source, target, t[0], t[1], t[2]));
        i = (i + 1) % triples.size();
        target = target % conversion::system_count + 1;
    }
    state.SetLabel(std::string(conversion::system_row(source).name));
}
BENCHMARK(BM_Cycle)->DenseRange(1, conversion::system_count);

void BM_DominantWavelength(benchmark::State& state)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> x(0.05, 0.7);
    std::uniform_real_distribution<double> y(0.02, 0.8);
    std::vector<colorimetry::Chromaticity> colours(512);
    for (auto& c : colours) {
        c = {x(rng), y(rng)};
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            colorimetry::dominant_wavelength(colours[i], colorimetry::d65_white()));
        i = (i + 1) % colours.size();
    }
}
BENCHMARK(BM_DominantWavelength);

// The chromaticities a batch meets: those of a million random in-range colours of every source
// system, as cli_bench's file holds them. BM_DominantWavelength replays 512 colours, whose
// branches a processor learns by heart; a batch's colours are all different, and this is the
// measure of what the wavelength costs there.
std::vector<colorimetry::Chromaticity> batch_chromaticities()
{
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int> system(1, conversion::system_count);
    std::vector<colorimetry::Chromaticity> colours;
    while (colours.size() < 1 << 20) {
        const int source = system(rng);
        const conversion::ColourSystem& row = conversion::system_row(source);
        std::uniform_real_distribution<double> first(row.first.lower, row.first.upper);
        std::uniform_real_distribution<double> rest(row.rest.lower, row.rest.upper);
        const double k = first(rng);
        const double l = rest(rng);
        const double m = rest(rng);
        // The XYZ target shows the working XYZ times 100, whose chromaticity is the one sought.
        const Triple xyz =
            conversion::run_cycle(source, conversion::system_no::xyz, k, l, m).target;
        colours.push_back(colorimetry::xyz_to_xy(xyz));
    }
    return colours;
}

void BM_DominantWavelengthOfBatchColours(benchmark::State& state)
{
    const std::vector<colorimetry::Chromaticity> colours = batch_chromaticities();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            colorimetry::dominant_wavelength(colours[i], colorimetry::d65_white()));
        i = (i + 1) % colours.size();
    }
}
BENCHMARK(BM_DominantWavelengthOfBatchColours);

// A million RGB colours to L*a*b*, the cycle without the dominant wavelength, as an image
// library converts a picture: range(0) 0 for whole 8-bit values, 1 for values with three
// decimals. bench/skimage_compare.py runs this beside scikit-image's rgb2lab.
void BM_RgbToLabWithoutWavelength(benchmark::State& state)
{
    const bool whole = state.range(0) == 0;
    std::mt19937_64 rng(13);
    std::vector<Triple> colours(1'000'000);
    for (Triple& c : colours) {
        for (double& v : c) {
            v = whole ? static_cast<double>(rng() % 256)
                      : static_cast<double>(rng() % 255'001) / 1000.0;
        }
    }
    for (auto _ : state) {
        for (const Triple& c : colours) {
            benchmark::DoNotOptimize(conversion::convert_colour(
                conversion::system_no::rgb, conversion::system_no::lab, c[0], c[1], c[2]));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(colours.size()));
    state.SetLabel(whole ? "whole 8-bit values" : "three decimals");
}
BENCHMARK(BM_RgbToLabWithoutWavelength)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The dominant wavelength inside the cycle: the cycle over the requests a batch meets, with it
// and without it; the difference is what it costs there.
void BM_CycleOfBatchColours(benchmark::State& state)
{
    const bool with_wavelength = state.range(0) == 1;
    std::mt19937_64 rng(17);
    struct Request {
        int source, target;
        Triple values;
    };
    std::vector<Request> requests(4096);
    for (Request& r : requests) {
        r.source = static_cast<int>(rng() % 7) + 1;
        r.target = static_cast<int>(rng() % 7) + 1;
        const conversion::ColourSystem& row = conversion::system_row(r.source);
        for (std::size_t i = 0; i < 3; ++i) {
            const conversion::Bounds b = i == 0 ? row.first : row.rest;
            r.values[i] = std::uniform_real_distribution<double>(b.lower, b.upper)(rng);
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Request& r = requests[i];
        const auto [k, l, m] = r.values;
        benchmark::DoNotOptimize(with_wavelength
                                     ? conversion::run_cycle(r.source, r.target, k, l, m)
                                     : conversion::convert_colour(r.source, r.target, k, l, m));
        i = (i + 1) % requests.size();
    }
    state.SetLabel(with_wavelength ? "with the dominant wavelength" : "without it");
}
BENCHMARK(BM_CycleOfBatchColours)->Arg(0)->Arg(1);

// The colorimetry of the CSS Color 4 systems beside that of L*a*b*, each over a million colours:
// from whole 8-bit RGB values (the byte table, the sRGB matrix, then the system's conversion from
// XYZ), and from the system's own values to XYZ. The functions are called through pointers, L*a*b*
// too, as a table of systems calls them.
struct ColorimetryTarget {
    const char* name;
    colorimetry::Vec3 (*from_xyz)(const colorimetry::Vec3&) noexcept;
    colorimetry::Vec3 (*to_xyz)(const colorimetry::Vec3&) noexcept;
    std::array<std::array<double, 2>, 3> range;  // each value's range, for BM_ColorimetryToXyz
};

// clang-format off
constexpr ColorimetryTarget colorimetry_targets[] = {
    {"L*a*b*",      colorimetry::xyz_to_lab,         nullptr,                         {}},
    {"sRGB-linear", colorimetry::xyz_to_linear_srgb, colorimetry::linear_srgb_to_xyz, {{{0, 1}, {0, 1}, {0, 1}}}},
    {"P3",          colorimetry::xyz_to_display_p3,  colorimetry::display_p3_to_xyz,  {{{0, 1}, {0, 1}, {0, 1}}}},
    {"Rec2020",     colorimetry::xyz_to_rec2020,     colorimetry::rec2020_to_xyz,     {{{0, 1}, {0, 1}, {0, 1}}}},
    {"OKLab",       colorimetry::xyz_to_oklab,       colorimetry::oklab_to_xyz,       {{{0, 1}, {-0.4, 0.4}, {-0.4, 0.4}}}},
    {"OKLCh",       colorimetry::xyz_to_oklch,       colorimetry::oklch_to_xyz,       {{{0, 1}, {0, 0.4}, {0, 360}}}},
    {"XYZ-D50",     colorimetry::xyz_to_xyz_d50,     colorimetry::xyz_d50_to_xyz,     {{{0, 100}, {0, 100}, {0, 100}}}},
    {"Lab-D50",     colorimetry::xyz_to_lab_d50,     colorimetry::lab_d50_to_xyz,     {{{0, 100}, {-128, 128}, {-128, 128}}}},
    {"LCh-D50",     colorimetry::xyz_to_lch_d50,     colorimetry::lch_d50_to_xyz,     {{{0, 100}, {0, 150}, {0, 360}}}},
};
// clang-format on

std::vector<std::array<unsigned, 3>> random_bytes()
{
    std::mt19937_64 rng(19);
    std::vector<std::array<unsigned, 3>> colours(1'000'000);
    for (auto& c : colours) {
        c = {static_cast<unsigned>(rng() % 256), static_cast<unsigned>(rng() % 256),
             static_cast<unsigned>(rng() % 256)};
    }
    return colours;
}

void BM_ColorimetryFromRgb(benchmark::State& state)
{
    const ColorimetryTarget& target = colorimetry_targets[state.range(0)];
    const std::vector<std::array<unsigned, 3>> colours = random_bytes();
    for (auto _ : state) {
        for (const auto& c : colours) {
            benchmark::DoNotOptimize(
                target.from_xyz(colorimetry::srgb_bytes_to_xyz(c[0], c[1], c[2])));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(colours.size()));
    state.SetLabel(std::string("RGB to ") + target.name);
}
BENCHMARK(BM_ColorimetryFromRgb)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// Values as typed, to five decimals (two for the D50 forms' larger scales does not change the
// work), drawn in each value's range.
void BM_ColorimetryToXyz(benchmark::State& state)
{
    const ColorimetryTarget& system = colorimetry_targets[state.range(0)];
    std::mt19937_64 rng(23);
    std::vector<colorimetry::Vec3> colours(1'000'000);
    for (auto& c : colours) {
        for (std::size_t i = 0; i < 3; ++i) {
            const auto [low, high] = system.range[i];
            const double v = std::uniform_real_distribution<double>(low, high)(rng);
            c[i] = std::round(v * 1e5) / 1e5;
        }
    }
    for (auto _ : state) {
        for (const auto& c : colours) {
            benchmark::DoNotOptimize(system.to_xyz(c));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(colours.size()));
    state.SetLabel(std::string(system.name) + " to XYZ");
}
BENCHMARK(BM_ColorimetryToXyz)->DenseRange(1, 8)->Unit(benchmark::kMillisecond);

// P3 to OKLab, values to five decimals: the decoding powers, two matrices, the cube roots.
void BM_ColorimetryP3ToOklab(benchmark::State& state)
{
    std::mt19937_64 rng(29);
    std::vector<colorimetry::Vec3> colours(1'000'000);
    for (auto& c : colours) {
        for (double& v : c) {
            v = static_cast<double>(rng() % 100'001) / 1e5;
        }
    }
    for (auto _ : state) {
        for (const auto& c : colours) {
            benchmark::DoNotOptimize(colorimetry::xyz_to_oklab(colorimetry::display_p3_to_xyz(c)));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(colours.size()));
}
BENCHMARK(BM_ColorimetryP3ToOklab)->Unit(benchmark::kMillisecond);

// The million pairs of library_bench's BM_DeltaE2000: L* 0 to 100, a* and b* −128 to 127.
std::vector<std::array<Triple, 2>> lab_pairs()
{
    std::mt19937_64 rng(14);
    std::uniform_real_distribution<double> lightness(0, 100);
    std::uniform_real_distribution<double> ab(-128, 127);
    std::vector<std::array<Triple, 2>> pairs(1'000'000);
    for (auto& [first, second] : pairs) {
        first = {lightness(rng), ab(rng), ab(rng)};
        second = {lightness(rng), ab(rng), ab(rng)};
    }
    return pairs;
}

// The colour differences of colorimetry/ over those pairs, as the library, the tool and the
// module call them: range(0) 76, 94 or 2000; for 2000, range(1) 1 with the weights given
// (kL = kC = kH = 1), which must cost what the call without them costs.
void BM_DeltaE(benchmark::State& state)
{
    const auto pairs = lab_pairs();
    const auto formula = state.range(0);
    const bool weighted = state.range(1) == 1;
    const colorimetry::Ciede2000Weights weights{};
    for (auto _ : state) {
        for (const auto& [first, second] : pairs) {
            benchmark::DoNotOptimize(formula == 76   ? colorimetry::delta_e_76(first, second)
                                     : formula == 94 ? colorimetry::delta_e_94(first, second)
                                     : weighted ? colorimetry::delta_e_2000(first, second, weights)
                                                : colorimetry::delta_e_2000(first, second));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
    state.SetLabel(weighted ? "with the weights" : "");
}
BENCHMARK(BM_DeltaE)->Args({76, 0})->Args({94, 0})->Args({2000, 0})->Args({2000, 1})->Unit(
    benchmark::kMillisecond);

// CIEDE2000 over the same pairs as arrays, a block of pairs through each step at once, as the
// library's and the module's calls over arrays take it.
void BM_DeltaE2000OverArrays(benchmark::State& state)
{
    const auto pairs = lab_pairs();
    std::vector<colorimetry::Vec3> first(pairs.size());
    std::vector<colorimetry::Vec3> second(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        first[i] = pairs[i][0];
        second[i] = pairs[i][1];
    }
    std::vector<double> out(pairs.size());
    for (auto _ : state) {
        colorimetry::delta_e_2000(first, second, out);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_DeltaE2000OverArrays)->Unit(benchmark::kMillisecond);

// The floor of CIEDE2000: the calls it still makes, alone, over the same pairs: ten square roots
// (the chromas of the two colours before and after G, G's and RC's weights, ΔH′, the mean hue's
// length, SL and the sum), and for seven pairs in ten (the function leaves them out where the
// mean hue lies below 107°, about three pairs in ten) one arctangent, one exponential and one
// sine on arguments of the ranges they take there.
void BM_DeltaE2000Calls(benchmark::State& state)
{
    const auto pairs = lab_pairs();
    for (auto _ : state) {
        std::size_t i = 0;
        for (const auto& [first, second] : pairs) {
            const auto [l1, a1, b1] = first;
            const auto [l2, a2, b2] = second;
            double roots = 0.0;
            for (const double v : {a1 * a1 + b1 * b1, a2 * a2 + b2 * b2, l1, l2, a1 * a1, b1 * b1,
                                   a2 * a2, b2 * b2, 20.0 + l1 * l2, l1 + l2}) {
                roots += std::sqrt(v);
            }
            if (i++ % 10 >= 3) {
                const double angle = std::atan(b1 / (std::fabs(a1) + std::fabs(b2) + 1.0));
                const double theta = 30.0 * std::exp(-(a2 * a2) / (128.0 * 20.0));
                roots += angle + std::sin(theta * 0.0349);
            }
            benchmark::DoNotOptimize(roots);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}
BENCHMARK(BM_DeltaE2000Calls)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tintora
