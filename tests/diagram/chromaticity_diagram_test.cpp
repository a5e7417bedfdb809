#include "diagram/chromaticity_diagram.hpp"

#include "conversion/cycle.hpp"
#include "conversion/systems.hpp"
#include "text/hex_colour.hpp"
#include "text/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tintora {
namespace {

using colorimetry::Chromaticity;
using diagram::ChromaticityDiagram;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The bytes of a sample colour written "#rrggbb".
text::RgbBytes rgb(std::string_view hex)
{
    return std::get<text::RgbBytes>(text::parse_hex_colour(hex));
}

// The dots' elements, in the order they are drawn.
std::vector<std::string> dots_of(const std::string& svg)
{
    const std::size_t begin = svg.find("<g id=\"dots\">\n");
    const std::size_t end = svg.find("</g>", begin);
    std::vector<std::string> dots;
    for (std::size_t at = svg.find("<circle", begin); at < end; at = svg.find("<circle", at + 1)) {
        dots.push_back(svg.substr(at, svg.find('\n', at) - at));
    }
    return dots;
}

// The value of an attribute of the element with the given id.
std::string attribute(const std::string& svg, std::string_view id, std::string_view name)
{
    const std::size_t element = svg.rfind('<', svg.find("id=\"" + std::string(id) + "\""));
    const std::size_t at = svg.find(" " + std::string(name) + "=\"", element);
    const std::size_t begin = at + name.size() + 3;
    return svg.substr(begin, svg.find('"', begin) - begin);
}

// The text of the element with the given id.
std::string text_of(const std::string& svg, std::string_view id)
{
    const std::size_t begin = svg.find('>', svg.find("id=\"" + std::string(id) + "\"")) + 1;
    return svg.substr(begin, svg.find('<', begin) - begin);
}

struct PagePoint {
    double x;
    double y;
};

// The points of the spectral locus's polyline, 360 nm first.
std::vector<PagePoint> locus_of(const std::string& svg)
{
    std::vector<PagePoint> points;
    const std::string list = attribute(svg, "spectral-locus", "points");
    for (const char* p = list.c_str(); *p != '\0';) {
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        const double y = std::strtod(end + 1, &end);  // after the comma
        points.push_back({x, y});
        p = *end == ' ' ? end + 1 : end;
    }
    return points;
}

// Whether (x, y) lies on the drawn locus between the samples at nm and nm + 1 (within the tenth
// of a unit that the coordinates are written with).
bool between_samples(const std::vector<PagePoint>& locus, int nm, double x, double y)
{
    const PagePoint a = locus.at(static_cast<std::size_t>(nm - 360));
    const PagePoint b = locus.at(static_cast<std::size_t>(nm - 359));
    const auto within = [](double v, double p, double q) {
        return v >= std::min(p, q) - 0.1 && v <= std::max(p, q) + 0.1;
    };
    return within(x, a.x, b.x) && within(y, a.y, b.y);
}

// The page: 1000 units per unit of x and y, with x = 0, y = 0 at (100, 950) and x 0.8, y 0.9 at
// (900, 50). The sRGB primaries and the D65 white, as IEC 61966-2-1 gives them, land on whole
// units.
TEST(ChromaticityDiagram, DotsSitAtTheirChromaticityInInputOrder)
{
    ChromaticityDiagram diagram;
    diagram.add({0.64, 0.33}, rgb("#ff0000"));
    diagram.add({0.30, 0.60}, rgb("#00ff00"));
    diagram.add({0.15, 0.06}, rgb("#0000ff"));
    diagram.add({0.3127, 0.3290}, rgb("#808080"));
    diagram.add({0.0, 0.0}, rgb("#010203"));  // the corners of the plotted area still get dots
    diagram.add({0.8, 0.9}, rgb("#040506"));
    const std::string svg = diagram.svg();
    EXPECT_EQ(dots_of(svg), (std::vector<std::string>{
                                "<circle cx=\"740.0\" cy=\"620.0\" r=\"4\" fill=\"#ff0000\"/>",
                                "<circle cx=\"400.0\" cy=\"350.0\" r=\"4\" fill=\"#00ff00\"/>",
                                "<circle cx=\"250.0\" cy=\"890.0\" r=\"4\" fill=\"#0000ff\"/>",
                                "<circle cx=\"412.7\" cy=\"621.0\" r=\"4\" fill=\"#808080\"/>",
                                "<circle cx=\"100.0\" cy=\"950.0\" r=\"4\" fill=\"#010203\"/>",
                                "<circle cx=\"900.0\" cy=\"50.0\" r=\"4\" fill=\"#040506\"/>",
                            }));
    EXPECT_EQ(attribute(svg, "srgb-gamut", "points"), "740.0,620.0 400.0,350.0 250.0,890.0");
    EXPECT_EQ(text_of(svg, "caption"), "6 colours, 6 dots");
    EXPECT_EQ(svg.find("id=\"caption-counts\""), std::string::npos);
    EXPECT_EQ(svg.find("id=\"construction\""), std::string::npos);
}

TEST(ChromaticityDiagram, NoDotsForBlackOrOutsideThePlot)
{
    ChromaticityDiagram diagram;
    for (const Chromaticity xy :
         {Chromaticity{nan, nan}, Chromaticity{inf, nan}, Chromaticity{-0.01, 0.3},
          Chromaticity{0.3, 0.9001}, Chromaticity{0.81, 0.1}, Chromaticity{0.0, 1.0}}) {
        diagram.add(xy, rgb("#000000"));
    }
    diagram.add({0.5, 0.4}, rgb("#ff8000"));
    const std::string svg = diagram.svg(true);  // more than one colour: no construction
    EXPECT_EQ(dots_of(svg).size(), 1u);
    EXPECT_EQ(text_of(svg, "caption"), "7 colours, 1 dot");
    EXPECT_EQ(text_of(svg, "caption-counts"),
              "2 colours without chromaticity (black), 4 colours outside the plotted area: "
              "no dots");
    EXPECT_EQ(svg.find("id=\"construction\""), std::string::npos);
}

// The 10,001st dot switches to the grid of 0.01 by 0.01 cells: one dot per occupied cell, at
// its centre, in the colour of the first colour that fell into it, the dots before the switch
// included; drawn row by row from the top.
TEST(ChromaticityDiagram, BeyondTenThousandDotsOneDotPerOccupiedCell)
{
    ChromaticityDiagram diagram;
    diagram.add({0.3127, 0.3290}, rgb("#0000aa"));  // cell (31, 32): its colour stays
    diagram.add({0.15, 0.06}, rgb("#00aa00"));      // cell (15, 6)
    for (int i = 2; i < 10'000; ++i) {
        diagram.add(i % 2 == 0 ? Chromaticity{0.3199, 0.3201} : Chromaticity{0.3101, 0.3299},
                    rgb(i % 3 == 0 ? "#111111" : "#222222"));  // both in cell (31, 32)
    }
    EXPECT_FALSE(diagram.gridded());
    EXPECT_EQ(dots_of(diagram.svg()).size(), 10'000u);

    diagram.add({0.64, 0.33}, rgb("#ff0000"));  // cell (64, 33), first seen after the switch
    diagram.add({0.6449, 0.3301}, rgb("#00ffff"));
    diagram.add({0.8, 0.9}, rgb("#123456"));  // the top right corner: the last cell
    diagram.add({0.155, 0.065}, rgb("#abcdef"));
    EXPECT_TRUE(diagram.gridded());
    const std::string svg = diagram.svg();
    EXPECT_EQ(dots_of(svg), (std::vector<std::string>{
                                "<circle cx=\"895.0\" cy=\"55.0\" r=\"4\" fill=\"#123456\"/>",
                                "<circle cx=\"745.0\" cy=\"615.0\" r=\"4\" fill=\"#ff0000\"/>",
                                "<circle cx=\"415.0\" cy=\"625.0\" r=\"4\" fill=\"#0000aa\"/>",
                                "<circle cx=\"255.0\" cy=\"885.0\" r=\"4\" fill=\"#00aa00\"/>",
                            }));
    EXPECT_EQ(text_of(svg, "caption"),
              "10004 colours, 4 dots: one per occupied cell of 0.01 by 0.01, in the first colour "
              "that fell into it");
}

// However many colours come in, the grid bounds the document: at most 80 by 90 dots.
TEST(ChromaticityDiagram, SizeStaysBoundedForAMillionColours)
{
    ChromaticityDiagram diagram;
    for (int i = 0; i < 1'000'000; ++i) {
        diagram.add({0.8 * (i % 1000) / 999.0, 0.9 * (i / 1000) / 999.0}, rgb("#336699"));
    }
    const std::string svg = diagram.svg();
    EXPECT_EQ(dots_of(svg).size(), 7200u);
    EXPECT_LT(svg.size(), 400'000u);  // the bound that the manual page gives
    EXPECT_EQ(diagram.colours(), 1'000'000u);
}

struct ConstructionCase {
    conversion::Triple rgb;
    const char* what;
};

// One colour: the line from the white ends on the drawn locus at the wavelength the conversion
// shows, which labels it; for a purple a dashed line goes back to the complementary wavelength.
TEST(ChromaticityDiagram, OneColourShowsTheDominantWavelength)
{
    const ConstructionCase cases[] = {
        {{255, 128, 0}, "orange"},
        {{0, 0, 255}, "the blue primary"},
        {{102, 204, 102}, "a muted green"},
        {{255, 0, 255}, "magenta, a purple"},
        {{255, 0, 40}, "a red purple near the locus's end"},
    };
    for (const ConstructionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [r, g, b] = c.rgb;
        const conversion::CycleResult result =
            conversion::run_cycle(conversion::system_no::rgb, conversion::system_no::rgb, r, g, b);
        ChromaticityDiagram diagram;
        diagram.add(result.xy, result.sample);
        const std::string svg = diagram.svg(true);
        ASSERT_NE(svg.find("id=\"construction\""), std::string::npos);
        const std::string shown = text::format_fixed(result.dw, 1) + " nm";
        EXPECT_EQ(text_of(svg, "wavelength-label"), shown);

        const std::vector<PagePoint> locus = locus_of(svg);
        ASSERT_EQ(locus.size(), 341u);  // 360 to 700 nm
        const std::size_t first_line = svg.find("<line", svg.find("id=\"construction\""));
        const auto line_end = [&svg](std::size_t at, const char* name) {
            const std::size_t begin = svg.find(name, at) + std::string_view(name).size();
            return std::strtod(svg.c_str() + begin, nullptr);
        };
        EXPECT_EQ(line_end(first_line, "x1=\""), 412.7);  // from the white
        EXPECT_EQ(line_end(first_line, "y1=\""), 621.0);
        const int nm = static_cast<int>(std::abs(result.dw));
        if (result.dw > 0) {
            EXPECT_TRUE(between_samples(locus, nm, line_end(first_line, "x2=\""),
                                        line_end(first_line, "y2=\"")));
            EXPECT_EQ(svg.find("stroke-dasharray=\"5 4\""), std::string::npos);
        } else {
            const std::size_t dashed = svg.find("<line", first_line + 1);
            EXPECT_NE(svg.substr(dashed, 200).find("stroke-dasharray"), std::string::npos);
            EXPECT_TRUE(
                between_samples(locus, nm, line_end(dashed, "x2=\""), line_end(dashed, "y2=\"")));
            EXPECT_NE(text_of(svg, "caption").find("(a purple"), std::string::npos);
        }
        EXPECT_EQ(text_of(svg, "caption").substr(0, 7), result.sample_color());
    }
}

// An imaginary colour beyond the locus: the line runs on to the colour itself (clipped to the
// plotted area), and stays a finite line however far away the colour is.
TEST(ChromaticityDiagram, ImaginaryColoursLineRunsOnToTheColour)
{
    const auto first_line_end = [](const std::string& svg) {
        const std::size_t line = svg.find("<line", svg.find("id=\"construction\""));
        const std::size_t x2 = svg.find("x2=\"", line) + 4;
        const std::size_t y2 = svg.find("y2=\"", line) + 4;
        return PagePoint{std::strtod(svg.c_str() + x2, nullptr),
                         std::strtod(svg.c_str() + y2, nullptr)};
    };
    ChromaticityDiagram beyond;
    beyond.add({0.0, 1.0}, rgb("#00ffcf"));  // XYZ (0, 100, 0): above the locus, off the plot
    const PagePoint end = first_line_end(beyond.svg(true));
    EXPECT_EQ(end.x, 100.0);
    EXPECT_EQ(end.y, -50.0);

    ChromaticityDiagram far;
    far.add({1e306, -1e306}, rgb("#ff00ff"));  // a purple as far away as a double goes
    const std::string svg = far.svg(true);
    const PagePoint far_end = first_line_end(svg);
    EXPECT_TRUE(std::isfinite(far_end.x) && std::isfinite(far_end.y));
    EXPECT_GT(far_end.x, 900.0) << "off the plotted area, towards the colour";
    EXPECT_GT(far_end.y, 950.0);
    EXPECT_NE(text_of(svg, "caption").find("outside the plotted area: no dot"), std::string::npos);
}

TEST(ChromaticityDiagram, OneGreyOrBlackColourHasNoConstruction)
{
    ChromaticityDiagram grey;
    grey.add({0.3127, 0.3290}, rgb("#808080"));
    const std::string grey_svg = grey.svg(true);
    EXPECT_EQ(grey_svg.find("id=\"construction\""), std::string::npos);
    EXPECT_EQ(text_of(grey_svg, "caption"),
              "#808080: x = 0.3127, y = 0.3290, no dominant wavelength (a grey)");
    EXPECT_EQ(dots_of(grey_svg).size(), 1u);

    ChromaticityDiagram black;
    black.add({nan, nan}, rgb("#000000"));
    const std::string black_svg = black.svg(true);
    EXPECT_EQ(black_svg.find("id=\"construction\""), std::string::npos);
    EXPECT_EQ(text_of(black_svg, "caption"), "#000000: no chromaticity, no dot");
    EXPECT_TRUE(dots_of(black_svg).empty());
}

// The frame that every diagram has: a standalone SVG 1.1 document whose only references are to
// its own elements, with the wavelength labels every 10 nm from 460 to 620 nm.
TEST(ChromaticityDiagram, StandaloneDocumentWithEveryPart)
{
    const std::string svg = ChromaticityDiagram{}.svg();
    EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    for (const std::string_view part :
         {"xmlns=\"http://www.w3.org/2000/svg\"", "version=\"1.1\"", "viewBox=\"0 0 960 1040\"",
          "width=\"960\"", "height=\"1040\"", "id=\"grid\"", "id=\"axes\"", "id=\"spectral-locus\"",
          "id=\"line-of-purples\"", "id=\"wavelength-ticks\"", "id=\"srgb-gamut\"",
          "id=\"white-point\""}) {
        EXPECT_NE(svg.find(part), std::string::npos) << part;
    }
    for (int nm = 460; nm <= 620; nm += 10) {
        EXPECT_NE(svg.find(">" + std::to_string(nm) + "</text>"), std::string::npos) << nm;
    }
    EXPECT_EQ(svg.find(">450</text>"), std::string::npos);
    EXPECT_EQ(svg.find(">630</text>"), std::string::npos);
    // Every reference points inside the document.
    for (std::size_t at = svg.find("href=\""); at != std::string::npos;
         at = svg.find("href=\"", at + 1)) {
        EXPECT_EQ(svg[at + 6], '#') << svg.substr(at, 40);
    }
    for (std::size_t at = svg.find("url("); at != std::string::npos;
         at = svg.find("url(", at + 1)) {
        EXPECT_EQ(svg[at + 4], '#') << svg.substr(at, 40);
    }
    EXPECT_EQ(text_of(svg, "caption"), "0 colours, 0 dots");
}

}  // namespace
}  // namespace tintora
