// Reading colour text: a hex colour as the HEX source reads it, and CSS colour texts of each
// common shape, each over 4,096 different texts in turn. A CSS line of the batch costs what a
// HEX line costs but for this step, so these figures bound what CSS text adds to a line.
#include "text/css_colour.hpp"
#include "text/css_names.hpp"
#include "text/css_writing.hpp"
#include "text/hex_colour.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tintora {
namespace {

// Both benchmarks step through their texts by index modulo this count, so each shape's 4,096 texts
// are parsed in turn and then repeated from the first.
constexpr std::size_t text_count = 4096;

// Each shape selects one branch of texts(). Its underlying value plus one seeds that shape's
// generator, so reordering the enumerators changes the texts drawn.
enum class Shape {
    hex,
    named,
    rgb_whole,
    rgb_commas,
    rgb_decimals,
    rgb_percentages,
    hsl,
    lab,
    oklch,
    display_p3_alpha,
};

struct ShapeInfo {
    const char* label;
    Shape shape;
};

// BM_CssColourText's range(0) indexes this array, so each entry added here adds one benchmark run.
// The label is a sample of the shape and is never parsed.
constexpr ShapeInfo shapes[] = {
    {"#rrggbb", Shape::hex},
    {"named colour", Shape::named},
    {"rgb(255 128 0)", Shape::rgb_whole},
    {"rgb(255, 128, 0)", Shape::rgb_commas},
    {"rgb(255.00 128.00 0.00)", Shape::rgb_decimals},
    {"rgb(100% 50.2% 0%)", Shape::rgb_percentages},
    {"hsl(30 100% 50%)", Shape::hsl},
    {"lab(67.05 42.83 74.02)", Shape::lab},
    {"oklch(0.73217 0.17304 56.40)", Shape::oklch},
    {"color(display-p3 0.92000 0.55000 0.23000 / 0.5)", Shape::display_p3_alpha},
};

// Builds text_count texts of one shape. Some come from the library's writers, with decimals given
// per value, and the comma, percentage and hsl shapes are assembled by hand.
std::vector<std::string> texts(Shape shape)
{
    std::mt19937_64 rng(static_cast<std::uint64_t>(shape) + 1);
    const auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng);
    };
    // A whole value from 0 to 255 as a double, so that with no decimals the writer prints integers
    // like "255".
    const auto byte = [&] { return static_cast<double>(rng() % 256); };
    std::vector<std::string> out;
    out.reserve(text_count);
    const std::array<int, 3> two{2, 2, 2};
    for (std::size_t i = 0; i < text_count; ++i) {
        switch (shape) {
        case Shape::hex:
            // Each cast keeps only the low eight bits of a 64-bit draw.
            out.push_back(text::hex_colour_text({static_cast<std::uint8_t>(rng()),
                                                 static_cast<std::uint8_t>(rng()),
                                                 static_cast<std::uint8_t>(rng())}));
            break;
        case Shape::named:
            // Any entry of the names table, picked by the draw modulo the table's size.
            out.emplace_back(text::named_colours()[rng() % text::named_colours().size()].name);
            break;
        case Shape::rgb_whole:
            out.push_back(
                text::css_colour_text(text::CssForm::rgb, {byte(), byte(), byte()}, {0, 0, 0}));
            break;
        case Shape::rgb_commas:
            out.push_back("rgb(" + std::to_string(rng() % 256) + ", " +
                          std::to_string(rng() % 256) + ", " + std::to_string(rng() % 256) + ")");
            break;
        case Shape::rgb_decimals:
            out.push_back(text::css_colour_text(
                text::CssForm::rgb, {uniform(0, 255), uniform(0, 255), uniform(0, 255)}, two));
            break;
        case Shape::rgb_percentages:
            // Red runs from 0.0 to 99.9 with one decimal; green and blue are whole percentages
            // from 0 to 100.
            out.push_back("rgb(" + std::to_string(rng() % 100) + "." + std::to_string(rng() % 10) +
                          "% " + std::to_string(rng() % 101) + "% " + std::to_string(rng() % 101) +
                          "%)");
            break;
        case Shape::hsl:
            // Hue is a whole number from 0 to 359; saturation and lightness run from 0% to 100%.
            out.push_back("hsl(" + std::to_string(rng() % 360) + " " + std::to_string(rng() % 101) +
                          "% " + std::to_string(rng() % 101) + "%)");
            break;
        case Shape::lab:
            out.push_back(text::css_colour_text(
                text::CssForm::lab, {uniform(0, 100), uniform(-128, 127), uniform(-128, 127)},
                two));
            break;
        case Shape::oklch:
            out.push_back(text::css_colour_text(text::CssForm::oklch,
                                                {uniform(0, 1), uniform(0, 0.4), uniform(0, 360)},
                                                {5, 5, 2}));
            break;
        case Shape::display_p3_alpha:
            out.push_back(text::css_colour_text(text::CssForm::display_p3,
                                                {uniform(0, 1), uniform(0, 1), uniform(0, 1)},
                                                {5, 5, 5}, 0.5));
            break;
        }
    }
    return out;
}

// The HEX source's reader, for the line of comparison.
void BM_HexColourText(benchmark::State& state)
{
    const std::vector<std::string> hex = texts(Shape::hex);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text::parse_hex_colour(hex[i]));
        i = (i + 1) % text_count;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexColourText);

void BM_CssColourText(benchmark::State& state)
{
    const ShapeInfo& info = shapes[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(info.label);
    const std::vector<std::string> css = texts(info.shape);
    // Every text is parsed once before timing. A text that is not a CssColour skips the run,
    // returning before the timed loop is entered.
    for (const std::string& t : css) {
        if (!std::holds_alternative<text::CssColour>(text::parse_css_colour(t))) {
            state.SkipWithError(("not a colour: " + t).c_str());
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // Only the parse is timed; the texts were all built beforehand.
        benchmark::DoNotOptimize(text::parse_css_colour(css[i]));
        i = (i + 1) % text_count;
    }
    // One text per iteration, so items per second reads as texts parsed per second.
    state.SetItemsProcessed(state.iterations());
}
// One run per entry of shapes, from index 0 to the last.
BENCHMARK(BM_CssColourText)->DenseRange(0, std::size(shapes) - 1, 1);

}  // namespace
}  // namespace tintora

BENCHMARK_MAIN();
