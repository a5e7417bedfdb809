// tintora-convert --batch: a generated file of a few million colours, converted to /dev/null as
// the tool does it, and the per-line steps on their own.
#include "cli/batch.hpp"
#include "cli/byte_stream.hpp"
#include "cli/command_line.hpp"
#include "cli/request.hpp"
#include "conversion/cycle.hpp"
#include "conversion/systems.hpp"
#include "text/fixed_text.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::size_t file_lines = 3'000'000;

// Random in-range requests, "SOURCE<TAB>TARGET<TAB>V1<TAB>V2<TAB>V3", values with three
// decimals, every source and target system alike.
std::string request_lines(std::size_t count, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> system(1, conversion::system_count);
    std::string text;
    text.reserve(count * 34);
    std::array<char, 64> number{};
    for (std::size_t i = 0; i < count; ++i) {
        const conversion::ColourSystem& source = conversion::system_row(system(rng));
        text += source.name;
        text += '\t';
        text += conversion::system_row(system(rng)).name;
        for (int v = 0; v < 3; ++v) {
            const conversion::Bounds b = v == 0 ? source.first : source.rest;
            const double value = std::uniform_real_distribution<double>(b.lower, b.upper)(rng);
            const auto end = std::to_chars(number.data(), number.data() + number.size(), value,
                                           std::chars_format::fixed, 3)
                                 .ptr;
            text += '\t';
            text.append(number.data(), end);
        }
        text += '\n';
    }
    return text;
}

// The input file, written once per run of the benchmark program and removed at its end.
class InputFile {
public:
    InputFile() : m_path(std::filesystem::temp_directory_path() / "tintora_cli_bench_input.txt")
    {
        const std::string text = request_lines(file_lines, 1);
        std::FILE* f = std::fopen(m_path.c_str(), "wb");
        if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size()) {
            std::perror(m_path.c_str());
        }
        if (f != nullptr) {
            std::fclose(f);
        }
    }
    ~InputFile()
    {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    [[nodiscard]] std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

const std::string& input_file()
{
    static const InputFile file;
    static const std::string path = file.path();
    return path;
}

// The whole tool: tintora-convert --jobs N --batch FILE > /dev/null, in process; N is range(0).
void BM_BatchFileToDevNull(benchmark::State& state)
{
    const std::string& path = input_file();
    const std::string jobs = std::to_string(state.range(0));
    const std::array<std::string_view, 4> args{"--jobs", jobs, "--batch", path};
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    cli::FileSource in(STDIN_FILENO);
    cli::FileSink out(null);
    cli::FileSink err(STDERR_FILENO);
    for (auto _ : state) {
        if (cli::run(args, {in, out, err}) != cli::exit_converted) {
            state.SkipWithError("the batch was not converted");
            break;
        }
    }
    ::close(null);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(file_lines));
}
BENCHMARK(BM_BatchFileToDevNull)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(5.0)
    ->UseRealTime();

// The lines of a small batch, held in memory.
std::vector<std::string> sample_lines()
{
    const std::string text = request_lines(4096, 2);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::vector<cli::Request> sample_requests()
{
    std::vector<cli::Request> requests;
    for (const std::string& line : sample_lines()) {
        requests.push_back(
            std::get<cli::Request>(cli::read_request(cli::split_fields(line), true)));
    }
    return requests;
}

// Splitting a line and reading its request: names, three numbers, the range test.
void BM_ReadRequest(benchmark::State& state)
{
    const std::vector<std::string> lines = sample_lines();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cli::read_request(cli::split_fields(lines[i]), true));
        i = (i + 1) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadRequest);

// The conversion cycle on the same requests, for comparison.
void BM_RunCycle(benchmark::State& state)
{
    const std::vector<cli::Request> requests = sample_requests();
    std::size_t i = 0;
    for (auto _ : state) {
        const cli::Request& r = requests[i];
        benchmark::DoNotOptimize(
            conversion::run_cycle(r.source, r.target, r.values[0], r.values[1], r.values[2]));
        i = (i + 1) % requests.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RunCycle);

// Writing one result row into the output buffer.
void BM_AppendRow(benchmark::State& state)
{
    const std::vector<cli::Request> requests = sample_requests();
    std::vector<conversion::CycleResult> results;
    for (const cli::Request& r : requests) {
        results.push_back(
            conversion::run_cycle(r.source, r.target, r.values[0], r.values[1], r.values[2]));
    }
    cli::StringSink sink(0);  // refuses everything: the buffer drops its contents on flush
    cli::OutputBuffer out(sink);
    std::size_t i = 0;
    for (auto _ : state) {
        cli::append_row(out, requests[i], results[i]);
        i = (i + 1) % requests.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendRow);

// One value with two decimals.
void BM_WriteFixed(benchmark::State& state)
{
    std::mt19937_64 rng(3);
    std::vector<double> values(4096);
    for (double& v : values) {
        v = std::uniform_real_distribution<double>(-128, 255)(rng);
    }
    std::array<char, text::fixed_text_capacity> text{};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text::write_fixed(text.data(), values[i], 2));
        benchmark::ClobberMemory();
        i = (i + 1) % values.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteFixed);

}  // namespace
