#pragma once

#include "colorimetry/chromaticity.hpp"
#include "text/hex_colour.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintora::diagram {

// The CIE 1931 xy chromaticity diagram as a standalone SVG 1.1 document: axes and grid over x 0
// to 0.8 and y 0 to 0.9, the spectral locus of the CIE table with ticks every 10 nm from 460 to
// 620 nm, the line of purples, the sRGB gamut, the D65 white, and the converted colours as dots
// filled with their sample colours.
//
// Colours come in one at a time, in input order, and memory stays bounded whatever their number:
// - The first max_exact_dots dots are kept exactly: one dot per colour at its chromaticity,
//   drawn in input order (a later dot covers an earlier one).
// - From the next one on, every dot, those kept so far included, goes into a fixed grid of
//   cells 0.01 by 0.01 in x and y (80 by 90 cells over the plotted area; cell (i, j) holds
//   100·x in [i, i + 1) and 100·y in [j, j + 1), the right and top edges in the last cells).
//   A cell takes the sample colour of the first colour, in input order, that falls into it;
//   each occupied cell is drawn as one dot at its centre. So the picture depends on the input
//   alone, and never has more than 7200 dots.
// - A colour whose chromaticity is not finite (black: nan) gets no dot, nor does a colour
//   outside the plotted area (an imaginary colour, or one typed with --unchecked); the caption
//   counts both.
//
// The document depends on nothing but the colours added: the same colours give the same bytes.
class ChromaticityDiagram {
public:
    static constexpr double x_max = 0.8;
    static constexpr double y_max = 0.9;
    static constexpr std::size_t max_exact_dots = 10'000;
    static constexpr int cells_per_unit = 100;  // cells 0.01 wide and high
    static constexpr int grid_columns = 80;     // x_max · cells_per_unit
    static constexpr int grid_rows = 90;        // y_max · cells_per_unit

    // Adds one converted colour: its chromaticity (of the unfitted XYZ) and its sample colour's
    // bytes.
    void add(colorimetry::Chromaticity xy, text::RgbBytes sample);

    // The SVG text. With `construction` and exactly one colour added, it also shows how that
    // colour's dominant wavelength is found: the line from the white through the colour to the
    // spectral locus, or for a purple to the line of purples and, dashed, back through the white
    // to the locus at the complementary wavelength, with the wavelength as the tool shows it.
    [[nodiscard]] std::string svg(bool construction = false) const;

    [[nodiscard]] std::uint64_t colours() const { return m_colours; }
    // Whether the dots come from the grid.
    [[nodiscard]] bool gridded() const { return !m_cells.empty(); }

private:
    struct Dot {
        double x;
        double y;
        std::uint32_t rgb;  // 0xrrggbb
    };
    struct First {
        colorimetry::Chromaticity xy;
        text::RgbBytes sample;
    };

    void mark_cell(const Dot& dot);

    std::uint64_t m_colours = 0;
    std::uint64_t m_no_xy = 0;           // without a finite chromaticity
    std::uint64_t m_outside = 0;         // outside the plotted area
    std::optional<First> m_first;        // the first colour, for the construction
    std::vector<Dot> m_dots;             // up to max_exact_dots, while not gridded
    std::vector<std::uint32_t> m_cells;  // grid_columns · grid_rows cells once gridded, row by
                                         // row from y = 0; 0 is empty, else occupied | 0xrrggbb
};

}  // namespace tintora::diagram
