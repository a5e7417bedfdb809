// The whole conversion cycle per source system, and the dominant wavelength alone.
#include "colorimetry/dominant_wavelength.hpp"
#include "colorimetry/white_point.hpp"
#include "conversion/cycle.hpp"
#include "conversion/systems.hpp"

#include <benchmark/benchmark.h>

#include <array>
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

}  // namespace
}  // namespace tintora
