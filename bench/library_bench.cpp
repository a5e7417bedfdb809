// The public library over a million colours in memory, RGB to L*a*b*, as a program that converts
// a picture calls it: convert colour by colour (everything the programs show of each), and
// convert_many over the whole array on one thread and on two. range(0): 0 for whole 8-bit values,
// 1 for values with three decimals. bench/skimage_compare.py runs convert_many beside
// scikit-image's rgb2lab. And CIEDE2000 over a million pairs.
#include <tintora/tintora.hpp>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<std::array<double, 3>> colours(bool whole)
{
    std::mt19937_64 rng(13);
    std::vector<std::array<double, 3>> in(1'000'000);
    for (auto& c : in) {
        for (double& v : c) {
            v = whole ? static_cast<double>(rng() % 256)
                      : static_cast<double>(rng() % 255'001) / 1000.0;
        }
    }
    return in;
}

void label(benchmark::State& state, std::size_t count)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    state.SetLabel(state.range(0) == 0 ? "whole 8-bit values" : "three decimals");
}

void BM_ConvertLoop(benchmark::State& state)
{
    const std::vector<std::array<double, 3>> in = colours(state.range(0) == 0);
    for (auto _ : state) {
        for (const auto& c : in) {
            benchmark::DoNotOptimize(
                tintora::convert(tintora::System::rgb, tintora::System::lab, c));
        }
    }
    label(state, in.size());
}
BENCHMARK(BM_ConvertLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// range(1): the threads.
void BM_ConvertMany(benchmark::State& state)
{
    const std::vector<std::array<double, 3>> in = colours(state.range(0) == 0);
    std::vector<std::array<double, 3>> out(in.size());
    for (auto _ : state) {
        tintora::convert_many(tintora::System::rgb, tintora::System::lab, in, out,
                              static_cast<unsigned>(state.range(1)));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    label(state, in.size());
}
BENCHMARK(BM_ConvertMany)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// CIEDE2000 over a million pairs of L*a*b* colours in range; range(0): the threads.
void BM_DeltaE2000(benchmark::State& state)
{
    std::mt19937_64 rng(14);
    std::uniform_real_distribution<double> lightness(0, 100);
    std::uniform_real_distribution<double> ab(-128, 127);
    std::vector<tintora::Lab> first(1'000'000);
    std::vector<tintora::Lab> second(first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        first[i] = {lightness(rng), ab(rng), ab(rng)};
        second[i] = {lightness(rng), ab(rng), ab(rng)};
    }
    std::vector<double> out(first.size());
    for (auto _ : state) {
        tintora::delta_e_2000(first, second, out, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(first.size()));
}
BENCHMARK(BM_DeltaE2000)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
