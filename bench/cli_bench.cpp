// tintora-convert --batch: a generated file of a few million colours, converted to /dev/null as
// the tool does it, and the per-line steps on their own.
#include "cli/batch/batch.hpp"
#include "cli/batch/byte_stream.hpp"
#include "cli/requests/fields.hpp"
#include "cli/requests/padded_line.hpp"
#include "cli/requests/request.hpp"
#include "cli/requests/word_reader.hpp"
#include "cli/tool/command_line.hpp"
#include "conversion/cycle.hpp"
#include "conversion/systems.hpp"
#include "tests/support/padded_text.hpp"
#include "text/fixed_text.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tintora {
namespace {

constexpr std::size_t file_lines = 1'000'000;

// The shapes of line users feed in bulk: how the values are written and what separates the
// fields. All are in range, every source and target system alike.
enum class Shape { whole, two, three, four, six, exponent, comma, names };

struct ShapeInfo {
    const char* label;
    std::chars_format format;
    int precision;
    std::string_view separator;
    bool by_name;  // systems by name (RGB, Lab, L*u*v*, ...) rather than by number
};

constexpr ShapeInfo shapes[] = {
    {"whole numbers", std::chars_format::fixed, 0, "\t", false},
    {"two decimals", std::chars_format::fixed, 2, "\t", false},
    {"three decimals", std::chars_format::fixed, 3, "\t", false},
    {"four decimals", std::chars_format::fixed, 4, "\t", false},
    {"six decimals", std::chars_format::fixed, 6, "\t", false},
    {"exponents", std::chars_format::scientific, 4, "\t", false},
    {"\", \"-separated, three decimals", std::chars_format::fixed, 3, ", ", false},
    {"system names, four decimals", std::chars_format::fixed, 4, "\t", true},
};

const ShapeInfo& info(Shape shape)
{
    return shapes[static_cast<std::size_t>(shape)];
}

constexpr std::string_view short_names[] = {"RGB", "CMY", "XYZ", "Yxy", "Lab", "Luv", "HSV"};

// Random in-range requests in one shape, "SOURCE<sep>TARGET<sep>V1<sep>V2<sep>V3", one a line.
std::string request_lines(std::size_t count, std::uint64_t seed, Shape shape = Shape::three)
{
    const ShapeInfo& how = info(shape);
    std::mt19937_64 rng(seed);
    std::uniform_int_distribution<int> system(1, conversion::system_count);
    std::string text;
    text.reserve(count * 48);
    std::array<char, 64> number{};
    const auto name = [&](int no) {
        if (!how.by_name) {
            text += static_cast<char>('0' + no);
        } else if (rng() % 2 == 0) {
            text += conversion::system_row(no).name;
        } else {
            text += short_names[static_cast<std::size_t>(no - 1)];
        }
    };
    for (std::size_t i = 0; i < count; ++i) {
        const int source_no = system(rng);
        const conversion::ColourSystem& source = conversion::system_row(source_no);
        name(source_no);
        text += how.separator;
        name(system(rng));
        for (int v = 0; v < 3; ++v) {
            const conversion::Bounds b = v == 0 ? source.first : source.rest;
            double value = std::uniform_real_distribution<double>(b.lower, b.upper)(rng);
            if (shape == Shape::whole) {
                value = std::uniform_int_distribution<int>(static_cast<int>(b.lower),
                                                           static_cast<int>(b.upper))(rng);
            }
            const auto end = std::to_chars(number.data(), number.data() + number.size(), value,
                                           how.format, how.precision)
                                 .ptr;
            text += how.separator;
            text.append(number.data(), end);
        }
        text += '\n';
    }
    return text;
}

// An input file of one shape, written when first used and removed at the program's end.
class InputFile {
public:
    explicit InputFile(Shape shape)
        : m_path(std::filesystem::temp_directory_path() /
                 ("tintora_cli_bench_" + std::to_string(static_cast<int>(shape)) + ".txt"))
    {
        const std::string text = request_lines(file_lines, 1, shape);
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

const std::string& input_file(Shape shape)
{
    static std::array<std::unique_ptr<InputFile>, std::size(shapes)> files;
    static std::array<std::string, std::size(shapes)> paths;
    const auto i = static_cast<std::size_t>(shape);
    if (!files[i]) {
        files[i] = std::make_unique<InputFile>(shape);
        paths[i] = files[i]->path();
    }
    return paths[i];
}

// The whole tool: tintora-convert --jobs N --batch FILE > /dev/null, in process, on a million
// lines of one shape; the shape is range(0), N is range(1).
void BM_BatchFileToDevNull(benchmark::State& state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const std::string& path = input_file(shape);
    const std::string jobs = std::to_string(state.range(1));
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
    state.SetLabel(info(shape).label);
}
BENCHMARK(BM_BatchFileToDevNull)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(shapes) - 1, 1), {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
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

// A few thousand lines of one shape, each in a padded copy of its own, and the next index:
// either the next line, or (in_turn) one that cannot be known before the line just read is, as in
// the batch, where a line's reading does not overlap the one before.
void read_padded_lines(benchmark::State& state, bool in_turn)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const std::string text = request_lines(4096, 2, shape);
    std::vector<test_support::PaddedText> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.emplace_back(std::string_view(text).substr(start, end - start));
    }
    std::size_t i = 0;
    cli::Request request{};
    for (auto _ : state) {
        if (!cli::read_padded_request(lines[i].line(), true, request)) {
            state.SkipWithError("a line was not read a word at a time");
            break;
        }
        benchmark::DoNotOptimize(request);
        // Never nan, but the next index then waits for the value.
        const bool wait = in_turn && request.values[2] != request.values[2];
        i = (i + 1 + static_cast<std::size_t>(wait)) % lines.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(info(shape).label);
}

// Reading a line a word at a time, as the batch reads nearly every line: range(0) is the shape.
void BM_ReadPaddedRequest(benchmark::State& state)
{
    read_padded_lines(state, false);
}
BENCHMARK(BM_ReadPaddedRequest)->DenseRange(0, std::size(shapes) - 1, 1);

// The same, each line waiting for the one before it.
void BM_ReadPaddedRequestInTurn(benchmark::State& state)
{
    read_padded_lines(state, true);
}
BENCHMARK(BM_ReadPaddedRequestInTurn)->DenseRange(0, std::size(shapes) - 1, 1);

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
}  // namespace tintora
