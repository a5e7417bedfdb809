#include "diagram/chromaticity_diagram.hpp"

#include "colorimetry/cie1931_observer.hpp"
#include "colorimetry/dominant_wavelength.hpp"
#include "colorimetry/srgb.hpp"
#include "colorimetry/white_point.hpp"
#include "text/fixed_text.hpp"
#include "text/hex_colour.hpp"
#include "text/number_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <variant>

namespace tintora::diagram {
namespace {

using colorimetry::Chromaticity;
using text::fixed_text_capacity;
using text::format_fixed;
using text::RgbBytes;
using text::write_fixed;

// The page, in SVG user units (pixels): 1000 units per unit of x and y, the plotted area's
// corner x = 0, y = 0 at (100, 950), a title above it and the axis labels and a caption below;
// room on the left and right for wavelength labels beside the locus.
// clang-format off
constexpr double scale       = 1000.0;
constexpr double plot_left   = 100.0;
constexpr double plot_top    = 50.0;
constexpr double plot_width  = scale * ChromaticityDiagram::x_max;  // 800
constexpr double plot_height = scale * ChromaticityDiagram::y_max;  // 900
constexpr double plot_bottom = plot_top + plot_height;
constexpr int page_width     = 960;
constexpr int page_height    = 1040;
// clang-format on

// A dot's radius in units; its outline (1.5 wide) and halo (4 wide) are drawn around it.
constexpr std::string_view dot_radius = "4";
constexpr std::uint32_t occupied = 0x1000000;

// The spectral locus is drawn over the same wavelengths as the dominant wavelength is found on,
// so that the construction ends on the drawn line; its ticks and labels every 10 nm from 460 to
// 620 nm, where the locus is spread out enough to carry them.
constexpr int first_tick_nm = 460;
constexpr int last_tick_nm = 620;
constexpr int tick_step_nm = 10;
constexpr double tick_length = 8.0;
constexpr double tick_label_distance = 18.0;
// The wavelength of the construction is labelled where the tick labels are; tick labels closer
// to it than this are left out.
constexpr double tick_label_gap_nm = 5.0;

struct Point {
    double x;
    double y;
};

constexpr Point page_point(Chromaticity c)
{
    return {plot_left + scale * c.x, plot_bottom - scale * c.y};
}

// The unit vector on the page from the white to a point: outward, for points on the locus.
Point outward(Point from_white)
{
    const Point w = page_point(colorimetry::d65_white());
    const double dx = from_white.x - w.x;
    const double dy = from_white.y - w.y;
    const double length = std::hypot(dx, dy);
    return {dx / length, dy / length};
}

// The SVG text, built with locale-free fixed-point numbers.
class Writer {
public:
    std::string text;

    Writer& operator<<(std::string_view s)
    {
        text += s;
        return *this;
    }
    // A coordinate with one decimal: a tenth of a pixel, 0.0001 in x and y.
    Writer& num(double value)
    {
        std::array<char, fixed_text_capacity> buffer;
        text.append(buffer.data(), write_fixed(buffer.data(), value, 1));
        return *this;
    }
    Writer& point(Point p)
    {
        num(p.x) << ",";
        return num(p.y);
    }
    Writer& line(Point a, Point b, std::string_view extra = {})
    {
        *this << "<line x1=\"";
        num(a.x) << "\" y1=\"";
        num(a.y) << "\" x2=\"";
        num(b.x) << "\" y2=\"";
        num(b.y) << "\"" << extra << "/>\n";
        return *this;
    }
    // A text at `at`; `attributes` start with a blank.
    Writer& label(Point at, std::string_view content, std::string_view attributes = {})
    {
        *this << "<text x=\"";
        num(at.x) << "\" y=\"";
        num(at.y) << "\"" << attributes << ">" << content << "</text>\n";
        return *this;
    }
};

// "start", "middle" or "end": a label beside a point, on the side that `direction` points to.
std::string_view anchor_towards(Point direction)
{
    if (direction.x > 0.35) {
        return " text-anchor=\"start\"";
    }
    return direction.x < -0.35 ? " text-anchor=\"end\"" : " text-anchor=\"middle\"";
}

// Where a label's baseline goes so that its text lies on the side `direction` points to of
// `at` (12-unit font: the text is about 9 units high above its baseline).
Point baseline_towards(Point at, Point direction, double distance)
{
    return {at.x + distance * direction.x, at.y + distance * direction.y + 4.0 + 5.0 * direction.y};
}

void write_head(Writer& w)
{
    w << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
         " version=\"1.1\" width=\""
      << std::to_string(page_width) << "\" height=\"" << std::to_string(page_height)
      << "\" viewBox=\"0 0 " << std::to_string(page_width) << " " << std::to_string(page_height)
      << "\" font-family=\"DejaVu Sans, Liberation Sans, Arial, sans-serif\" font-size=\"12\">\n"
         "<title>CIE 1931 xy chromaticity diagram</title>\n"
         "<desc>The CIE 1931 2° observer's chromaticity diagram under the D65 white. Each "
         "converted colour is a dot at its chromaticity, filled with its sample colour. Up to "
      << std::to_string(ChromaticityDiagram::max_exact_dots)
      << " dots are drawn one per colour, in input order; beyond that, one dot per "
         "occupied cell of a grid of 0.01 by 0.01 in x and y, at the cell's centre, in the "
         "colour of the first colour that fell into it. Colours without a chromaticity "
         "(black) or outside x 0 to 0.8, y 0 to 0.9 get no dot.</desc>\n";
}

void write_grid_and_axes(Writer& w)
{
    w << "<rect id=\"ground\" x=\"0\" y=\"0\" width=\"" << std::to_string(page_width)
      << "\" height=\"" << std::to_string(page_height) << "\" fill=\"#ffffff\"/>\n";
    w.label({plot_left, 32}, "CIE 1931 chromaticity diagram (2° observer, D65 white)",
            " id=\"title\" font-size=\"18\" font-weight=\"bold\"");
    // Grid lines every 0.1; the axes over the lines x = 0 and y = 0.
    w << "<g id=\"grid\" stroke=\"#d0d0d0\" stroke-width=\"1\">\n";
    for (int i = 1; i <= 8; ++i) {
        w.line(page_point({i / 10.0, 0.0}), page_point({i / 10.0, ChromaticityDiagram::y_max}));
    }
    for (int j = 1; j <= 9; ++j) {
        w.line(page_point({0.0, j / 10.0}), page_point({ChromaticityDiagram::x_max, j / 10.0}));
    }
    w << "</g>\n<g id=\"axes\" stroke=\"#000000\" stroke-width=\"1.5\">\n";
    w.line(page_point({0.0, 0.0}), page_point({ChromaticityDiagram::x_max, 0.0}));
    w.line(page_point({0.0, 0.0}), page_point({0.0, ChromaticityDiagram::y_max}));
    for (int i = 0; i <= 8; ++i) {
        const Point p = page_point({i / 10.0, 0.0});
        w.line(p, {p.x, p.y + 6});
    }
    for (int j = 0; j <= 9; ++j) {
        const Point p = page_point({0.0, j / 10.0});
        w.line(p, {p.x - 6, p.y});
    }
    w << "</g>\n<g id=\"axis-labels\" fill=\"#000000\">\n";
    for (int i = 0; i <= 8; ++i) {
        const Point p = page_point({i / 10.0, 0.0});
        w.label({p.x, p.y + 20}, format_fixed(i / 10.0, 1), " text-anchor=\"middle\"");
    }
    for (int j = 0; j <= 9; ++j) {
        const Point p = page_point({0.0, j / 10.0});
        w.label({p.x - 9, p.y + 4}, format_fixed(j / 10.0, 1), " text-anchor=\"end\"");
    }
    w.label({plot_left + plot_width / 2, plot_bottom + 38}, "x",
            " font-size=\"16\" font-style=\"italic\" text-anchor=\"middle\"");
    w.label({plot_left - 48, plot_top + plot_height / 2}, "y",
            " font-size=\"16\" font-style=\"italic\" text-anchor=\"middle\"");
    w << "</g>\n";
}

// `construction_nm`: the wavelength that the construction labels on the locus, or nan.
void write_locus(Writer& w, double construction_nm)
{
    w << "<polyline id=\"spectral-locus\" fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\""
         " stroke-linejoin=\"round\" points=\"";
    for (int nm = colorimetry::locus_first_nm; nm <= colorimetry::locus_last_nm; ++nm) {
        w.point(page_point(colorimetry::spectral_xy(nm)))
            << (nm < colorimetry::locus_last_nm ? " " : "");
    }
    w << "\"/>\n";
    w.line(page_point(colorimetry::spectral_xy(colorimetry::locus_last_nm)),
           page_point(colorimetry::spectral_xy(colorimetry::locus_first_nm)),
           " id=\"line-of-purples\" stroke=\"#000000\" stroke-width=\"1.5\""
           " stroke-dasharray=\"6 4\"");
    // Ticks point away from the white, across the locus.
    w << "<g id=\"wavelength-ticks\" stroke=\"#000000\" stroke-width=\"1\">\n";
    for (int nm = first_tick_nm; nm <= last_tick_nm; nm += tick_step_nm) {
        const Point p = page_point(colorimetry::spectral_xy(nm));
        const Point u = outward(p);
        w.line(p, {p.x + tick_length * u.x, p.y + tick_length * u.y});
    }
    w << "</g>\n<g id=\"wavelength-labels\" fill=\"#000000\">\n";
    for (int nm = first_tick_nm; nm <= last_tick_nm; nm += tick_step_nm) {
        if (std::abs(nm - construction_nm) < tick_label_gap_nm) {
            continue;
        }
        const Point p = page_point(colorimetry::spectral_xy(nm));
        const Point u = outward(p);
        w.label(baseline_towards(p, u, tick_label_distance), std::to_string(nm), anchor_towards(u));
    }
    w << "</g>\n";
}

void write_gamut(Writer& w)
{
    const colorimetry::Primaries& p = colorimetry::srgb_primaries;
    w << "<polygon id=\"srgb-gamut\" fill=\"none\" stroke=\"#505050\" stroke-width=\"1.5\""
         " points=\"";
    w.point(page_point(p.red)) << " ";
    w.point(page_point(p.green)) << " ";
    w.point(page_point(p.blue)) << "\"/>\n";
    const Point g = page_point(p.green);
    w.label({g.x - 8, g.y - 6}, "sRGB", " id=\"srgb-label\" fill=\"#505050\" text-anchor=\"end\"");
}

// A black cross 14 units wide with bars 3 units thick, over the construction's lines.
void write_white(Writer& w)
{
    const Point c = page_point(colorimetry::d65_white());
    w << "<g id=\"white-point\">\n<g stroke=\"#000000\" stroke-width=\"3\">\n";
    w.line({c.x - 7, c.y}, {c.x + 7, c.y});
    w.line({c.x, c.y - 7}, {c.x, c.y + 7});
    w << "</g>\n";
    w.label({c.x + 9, c.y + 17}, "D65");
    w << "</g>\n";
}

// The locus point at a wavelength between two samples, on the chord between them, as the
// dominant wavelength interpolates it.
Chromaticity on_locus(double nm)
{
    const int below = static_cast<int>(std::floor(nm));
    if (below >= colorimetry::locus_last_nm) {
        return colorimetry::spectral_xy(colorimetry::locus_last_nm);
    }
    const Chromaticity a = colorimetry::spectral_xy(below);
    const Chromaticity b = colorimetry::spectral_xy(below + 1);
    const double t = nm - below;
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// The text of the caption's wavelength part and the label at the locus.
std::string wavelength_text(double nm)
{
    return format_fixed(nm, 1) + " nm";
}

// The construction for the one colour whose dominant wavelength is `dw`, in the plotted area.
// The wavelength is labelled outside the locus, where the tick labels are, and kept on the page.
void write_construction(Writer& w, const colorimetry::DominantWavelength& dw)
{
    const Chromaticity white = colorimetry::d65_white();
    const bool purple = dw.wavelength_nm < 0;
    const Point c = page_point(white);
    // The line from the white through the colour ends on the boundary, or at the colour when
    // the colour lies beyond it (an imaginary colour: purity above 1). The colour lies at
    // white + purity·(boundary − white); ten times the boundary's distance is off the page
    // already, and a longer line could overflow.
    const double reach = std::min(dw.purity, 10.0);
    const Point end =
        page_point(dw.purity > 1 ? Chromaticity{white.x + reach * (dw.boundary.x - white.x),
                                                white.y + reach * (dw.boundary.y - white.y)}
                                 : dw.boundary);
    const Point on_spectrum = page_point(purple ? on_locus(-dw.wavelength_nm) : dw.boundary);
    w << "<g id=\"construction\" clip-path=\"url(#plot-clip)\" stroke=\"#303030\""
         " stroke-width=\"1.5\">\n";
    w.line(c, end);
    if (purple) {
        w.line(c, on_spectrum, " stroke-dasharray=\"5 4\"");
        w << "<circle cx=\"";
        w.num(page_point(dw.boundary).x) << "\" cy=\"";
        w.num(page_point(dw.boundary).y) << "\" r=\"3\" fill=\"#303030\" stroke=\"none\"/>\n";
    }
    w << "<circle cx=\"";
    w.num(on_spectrum.x) << "\" cy=\"";
    w.num(on_spectrum.y) << "\" r=\"3\" fill=\"#303030\" stroke=\"none\"/>\n</g>\n";
    const Point u = outward(on_spectrum);
    const std::string text = wavelength_text(dw.wavelength_nm);
    const std::string_view anchor = anchor_towards(u);
    // Bold 14-unit digits are under 10 units wide; the text must not leave the page, nor run
    // into the x axis's labels.
    const double width = 10.0 * static_cast<double>(text.size());
    const double before = anchor.find("end") != std::string_view::npos      ? width
                          : anchor.find("middle") != std::string_view::npos ? width / 2
                                                                            : 0.0;
    Point at = baseline_towards(on_spectrum, u, tick_label_distance);
    at.x = std::clamp(at.x, 4.0 + before, page_width - 4.0 - (width - before));
    at.y = std::min(at.y, plot_bottom - 6.0);
    // The text twice: a white outline first, so that it reads over lines and dots.
    w.label(at, text,
            " id=\"wavelength-halo\" font-size=\"14\" font-weight=\"bold\" fill=\"#ffffff\""
            " stroke=\"#ffffff\" stroke-width=\"4\" stroke-linejoin=\"round\"" +
                std::string(anchor));
    w.label(at, text,
            " id=\"wavelength-label\" font-size=\"14\" font-weight=\"bold\" fill=\"#000000\"" +
                std::string(anchor));
}

std::uint32_t packed(RgbBytes rgb)
{
    return std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
}

void write_dot(Writer& w, Point p, std::uint32_t rgb)
{
    std::array<char, 7> fill{};
    text::write_hex_colour(fill.data(),
                           {static_cast<std::uint8_t>(rgb >> 16),
                            static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)});
    w << "<circle cx=\"";
    w.num(p.x) << "\" cy=\"";
    w.num(p.y) << "\" r=\"" << dot_radius << "\" fill=\""
               << std::string_view(fill.data(), fill.size()) << "\"/>\n";
}

std::string count_of(std::uint64_t n, std::string_view one, std::string_view many)
{
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

void ChromaticityDiagram::add(Chromaticity xy, RgbBytes sample)
{
    if (m_colours++ == 0) {
        m_first = First{xy, sample};
    }
    if (!std::isfinite(xy.x) || !std::isfinite(xy.y)) {
        ++m_no_xy;
        return;
    }
    if (!(xy.x >= 0 && xy.x <= x_max && xy.y >= 0 && xy.y <= y_max)) {
        ++m_outside;
        return;
    }
    const Dot dot{xy.x, xy.y, packed(sample)};
    if (m_cells.empty()) {
        if (m_dots.size() < max_exact_dots) {
            m_dots.push_back(dot);
            return;
        }
        // One dot too many: from now on the grid, filled first with the dots so far, in order.
        m_cells.assign(static_cast<std::size_t>(grid_columns) * grid_rows, 0);
        for (const Dot& d : m_dots) {
            mark_cell(d);
        }
        m_dots = {};
    }
    mark_cell(dot);
}

void ChromaticityDiagram::mark_cell(const Dot& dot)
{
    const int column = std::min(static_cast<int>(dot.x * cells_per_unit), grid_columns - 1);
    const int row = std::min(static_cast<int>(dot.y * cells_per_unit), grid_rows - 1);
    std::uint32_t& cell = m_cells[static_cast<std::size_t>(row) * grid_columns + column];
    if (cell == 0) {
        cell = occupied | dot.rgb;
    }
}

std::string ChromaticityDiagram::svg(bool construction) const
{
    Writer w;
    w.text.reserve(64 * 1024 + 60 * (m_dots.size() + m_cells.size()));
    write_head(w);
    w << "<defs>\n<clipPath id=\"plot-clip\"><rect x=\"";
    w.num(plot_left) << "\" y=\"";
    w.num(plot_top) << "\" width=\"";
    w.num(plot_width) << "\" height=\"";
    w.num(plot_height) << "\"/></clipPath>\n";
    // The dots once, drawn twice below: a white halo under every dot, then each dot with a
    // black outline, so that every dot shows on a light ground, a dark one and on other dots.
    std::uint64_t dots = 0;
    w << "<g id=\"dots\">\n";
    for (const Dot& d : m_dots) {
        write_dot(w, page_point({d.x, d.y}), d.rgb);
        ++dots;
    }
    for (int row = grid_rows - 1; row >= 0; --row) {
        for (int column = 0; !m_cells.empty() && column < grid_columns; ++column) {
            const std::uint32_t cell =
                m_cells[static_cast<std::size_t>(row) * grid_columns + column];
            if (cell != 0) {
                const Chromaticity centre{(column + 0.5) / cells_per_unit,
                                          (row + 0.5) / cells_per_unit};
                write_dot(w, page_point(centre), cell & ~occupied);
                ++dots;
            }
        }
    }
    w << "</g>\n</defs>\n";

    // The one colour's dominant wavelength, as the conversion finds it (nan for greys, black).
    const bool one_colour = construction && m_colours == 1;
    const colorimetry::DominantWavelength dw =
        one_colour ? colorimetry::dominant_wavelength(m_first->xy, colorimetry::d65_white())
                   : colorimetry::DominantWavelength{std::nan(""), std::nan(""), {}};
    const bool constructed = one_colour && !std::isnan(dw.wavelength_nm);
    write_grid_and_axes(w);
    write_locus(w, constructed ? std::abs(dw.wavelength_nm) : std::nan(""));
    write_gamut(w);
    if (constructed) {
        write_construction(w, dw);
    }
    write_white(w);
    w << "<use id=\"dot-halos\" xlink:href=\"#dots\" stroke=\"#ffffff\" stroke-width=\"4\"/>\n"
         "<use id=\"dot-outlines\" xlink:href=\"#dots\" stroke=\"#000000\""
         " stroke-width=\"1.5\"/>\n";

    // One line for one colour; for a batch, what the dots are and then, if any, what has none.
    std::string caption;
    std::string counts;
    if (one_colour) {
        const Chromaticity xy = m_first->xy;
        caption = text::hex_colour_text(m_first->sample);
        if (m_no_xy != 0) {
            caption += ": no chromaticity, no dot";
        } else {
            caption += ": x = " + format_fixed(xy.x, 4) + ", y = " + format_fixed(xy.y, 4);
            const double nm = dw.wavelength_nm;
            caption += std::isnan(nm) ? ", no dominant wavelength (a grey)"
                       : nm < 0       ? ", dominant wavelength " + wavelength_text(nm) +
                                      " (a purple: the complementary wavelength)"
                                : ", dominant wavelength " + wavelength_text(nm);
            if (m_outside != 0) {
                caption += ", outside the plotted area: no dot";
            }
        }
    } else {
        caption = count_of(m_colours, "colour", "colours") + ", " + count_of(dots, "dot", "dots");
        if (gridded()) {
            caption += ": one per occupied cell of 0.01 by 0.01, in the first colour that fell "
                       "into it";
        }
        if (m_no_xy != 0) {
            counts = count_of(m_no_xy, "colour", "colours") + " without chromaticity (black)";
        }
        if (m_outside != 0) {
            counts += counts.empty() ? "" : ", ";
            counts += count_of(m_outside, "colour", "colours") + " outside the plotted area";
        }
        if (!counts.empty()) {
            counts += ": no dots";
        }
    }
    w.label({plot_left, page_height - 28.0}, caption, " id=\"caption\" font-size=\"14\"");
    if (!counts.empty()) {
        w.label({plot_left, page_height - 10.0}, counts, " id=\"caption-counts\" font-size=\"14\"");
    }
    w << "</svg>\n";
    return std::move(w.text);
}

}  // namespace tintora::diagram
