#include "windows/output_window.hpp"

#include "conversion/cycle.hpp"
#include "tests/support/window_driver.hpp"
#include "tests/windows/widget_table.hpp"

#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace tintora {
namespace {

using test_support::ExpectedWidget;
using test_support::Kind;
using test_support::label_text;
using test_support::label_texts;
using test_support::named;
using test_support::str;

// An output window for a source triple typed in one system and converted to another, shown and
// active as its stage shows it.
class OutputWindowTest : public testing::Test {
protected:
    void TearDown() override { delete window.data(); }

    void open(int source, int target, double k1, double l1, double m1)
    {
        state.Original_System_No = source;
        state.Target_System_No = target;
        state.K1 = k1;
        state.L1 = l1;
        state.M1 = m1;
        window =
            new windows::OutputWindow(state, conversion::run_cycle(source, target, k1, l1, m1));
        window->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_TRUE(test_support::show_active(*window));
    }

    template <class Widget = QWidget> Widget& at(const char* name)
    {
        return named<Widget>(*window, name);
    }

    QString text(const char* name) { return label_text(*window, name); }

    bool destroyed() { return test_support::destroyed(window); }

    app::ProgramState state;
    QPointer<windows::OutputWindow> window;
};

// Black, RGB (0, 0, 0), to L*u*v*: L*, u* and v* are 0 by the CIE formulas; u' and v', the
// dominant wavelength have no value.
// clang-format off
constexpr ExpectedWidget black_to_luv_widgets[] = {
//   name               kind          text                      x    y    chars points underline
    {"heading",         Kind::label,  "Results",                240, 20,  6,    16,    true},
    {"original_heading",Kind::label,  "Original System = RGB",  50,  70,  22,   12,    false},
    {"K1_label",        Kind::label,  "R = ",                   80,  100, 7,    12,    false},
    {"K1",              Kind::label,  "0.00",                   120, 100, 7,    12,    false},
    {"L1_label",        Kind::label,  "G = ",                   80,  130, 7,    12,    false},
    {"L1",              Kind::label,  "0.00",                   120, 130, 7,    12,    false},
    {"M1_label",        Kind::label,  "B = ",                   80,  160, 7,    12,    false},
    {"M1",              Kind::label,  "0.00",                   120, 160, 7,    12,    false},
    {"arrow",           Kind::canvas, "",                       225, 80,  0,    0,     false},
    {"target_heading",  Kind::label,  "Target System = L*u*v*", 350, 70,  22,   12,    false},
    {"K2_label",        Kind::label,  "L* = ",                  380, 100, 7,    12,    false},
    {"K2",              Kind::label,  "0.00",                   420, 100, 7,    12,    false},
    {"L2_label",        Kind::label,  "u* = ",                  380, 130, 7,    12,    false},
    {"L2",              Kind::label,  "0.00",                   420, 130, 7,    12,    false},
    {"M2_label",        Kind::label,  "v* = ",                  380, 160, 7,    12,    false},
    {"M2",              Kind::label,  "0.00",                   420, 160, 7,    12,    false},
    {"u_label",         Kind::label,  "u' =",                   380, 190, 6,    12,    false},
    {"u",               Kind::label,  "nan",                    420, 190, 7,    12,    false},
    {"v_label",         Kind::label,  "v' =",                   380, 220, 6,    12,    false},
    {"v",               Kind::label,  "nan",                    420, 220, 7,    12,    false},
    {"swatch_on_white", Kind::canvas, "",                       30,  290, 0,    0,     false},
    {"swatch_on_black", Kind::canvas, "",                       300, 290, 0,    0,     false},
    {"hex_label",       Kind::label,  "HEX = ",                 250, 510, 6,    12,    false},
    {"sample_color",    Kind::label,  "#000000",                305, 510, 7,    12,    false},
    {"dw_label",        Kind::label,  "Dominant Wavelength = ", 250, 540, 20,   12,    false},
    {"dw",              Kind::label,  "nan",                    420, 540, 5,    12,    false},
    {"unit_label",      Kind::label,  "nm",                     470, 540, 3,    12,    false},
    {"retry",           Kind::button, "ReTry",                  400, 590, 5,    12,    false},
    {"quit",            Kind::button, "QUIT",                   480, 590, 5,    12,    false},
};
// clang-format on

TEST_F(OutputWindowTest, WidgetsFollowTheTable)
{
    open(1, 6, 0, 0, 0);
    EXPECT_EQ(str(window->windowTitle()), "Result");
    EXPECT_EQ(window->size(), QSize(560, 640));
    EXPECT_EQ(window->pos(), QPoint(60, 30));
    test_support::expect_widgets(*window, black_to_luv_widgets);
    EXPECT_EQ(at("arrow").size(), QSize(100, 100));
    EXPECT_EQ(at("swatch_on_white").size(), QSize(230, 200));
    EXPECT_EQ(at("swatch_on_black").size(), QSize(230, 200));
}

TEST_F(OutputWindowTest, CanvasesShowTheArrowAndTheSwatches)
{
    open(7, 1, 120, 50, 80);  // #66cc66
    const QImage image = window->grab().toImage();
    struct Pixel {
        QPoint at;
        QColor colour;
        const char* what;
    };
    const QColor sample(0x66, 0xcc, 0x66);
    const Pixel pixels[] = {
        {{225 + 30, 80 + 50}, QColor(0x5a, 0x9a, 0xf3), "arrow fill"},
        {{225 + 10, 80 + 50}, QColor(0x00, 0x00, 0xff), "arrow outline"},
        {{225 + 5, 80 + 5}, QColor(0xda, 0xfa, 0xee), "arrow canvas"},
        {{30 + 5, 290 + 5}, QColor(0xff, 0xff, 0xff), "white ground"},
        {{30 + 30, 290 + 30}, sample, "swatch corner on white"},
        {{30 + 115, 290 + 100}, sample, "swatch on white"},
        {{30 + 200, 290 + 170}, sample, "swatch corner on white"},
        {{30 + 215, 290 + 185}, QColor(0xff, 0xff, 0xff), "white ground"},
        {{300 + 5, 290 + 5}, QColor(0x00, 0x00, 0x00), "black ground"},
        {{300 + 115, 290 + 100}, sample, "swatch on black"},
        {{300 + 229, 290 + 199}, QColor(0x00, 0x00, 0x00), "no border"},
        {{545, 300}, QColor(0xda, 0xfa, 0xee), "window background"},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(image.pixelColor(p.at), p.colour)
            << p.what << " at " << p.at.x() << ", " << p.at.y();
    }
    EXPECT_EQ(str(at("swatch_on_white").accessibleName()), "Sample colour #66cc66 on white");
    EXPECT_EQ(str(at("swatch_on_black").accessibleName()), "Sample colour #66cc66 on black");
    EXPECT_TRUE(at("swatch_on_white").toolTip().isEmpty()) << "inside the gamut";
}

// The colours of the window's table, as the window shows them: the face of each kind of widget
// one flat fill, its text in its own colour. The face is read at the middle of its height,
// beside the text: left of a button's centred text, right of a label's.
struct Face {
    const char* name;
    const char* face;
    const char* ink;
};

// clang-format off
constexpr Face output_faces[] = {
    {"retry",          "#8cffa5", "#ff0335"},
    {"quit",           "#8cffa5", "#ff0335"},
    {"heading",        "#dafaee", "#0738db"},
    {"target_heading", "#dafaee", "#0738db"},
    {"K2",             "#dafaee", "#0738db"},
    {"unit_label",     "#dafaee", "#0738db"},
};
// clang-format on

TEST_F(OutputWindowTest, ColoursAreFlatFills)
{
    open(7, 1, 120, 50, 80);
    window->setFocus();  // no button's focus ring
    const QImage image = window->grab().toImage();
    for (const Face& f : output_faces) {
        SCOPED_TRACE(f.name);
        const QWidget& widget = at(f.name);
        const bool button = qobject_cast<const QPushButton*>(&widget) != nullptr;
        const QPoint face(button ? 5 : widget.width() - 2, widget.height() / 2);
        EXPECT_EQ(test_support::shown_at(image, widget, face),
                  QColor::fromString(QLatin1String(f.face)));
        const QColor ink = QColor::fromString(QLatin1String(f.ink));
        EXPECT_TRUE(test_support::shows_colour(image, widget, ink))
            << "no pixel of the text in " << f.ink;
    }
}

// What the window shows for cases whose values are known from the colour science.
struct Shown {
    int source;
    int target;
    double k1, l1, m1;
    std::array<const char*, 3> target_texts;
    const char* hex;
    bool tooltip;  // the gamut fit changed the colour
};

// clang-format off
const Shown shown_cases[] = {
    {1, 2, 1, 1, 1,          {"254.00", "254.00", "254.00"}, "#010101", false},  // first cycle
    {1, 4, 0, 0, 0,          {"0.00", "nan", "nan"},         "#000000", false},  // black: no xy
    {5, 5, 50, -0.001, 0,    {"50.00", "-0.00", "0.00"},     nullptr,   false},  // sign kept
    {1, 1, 12.5, 0, 255,     {"12.50", "0.00", "255.00"},    "#0c00ff", false},  // as typed
    {7, 1, 30, 100, 100,     {"255.00", "127.50", "0.00"},   "#ff7f00", false},  // truncated
    {3, 1, 0, 100, 0,        {"0.00", "255.00", "207.42"},   "#00ffcf", true},   // shift, scale
    {5, 1, 100, 0, 0,        {"255.00", "254.99", "254.95"}, "#fffefe", true},
};
// clang-format on

TEST_F(OutputWindowTest, ShowsTheCycleResults)
{
    for (const Shown& c : shown_cases) {
        SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target << " (" << c.k1 << ", "
                                        << c.l1 << ", " << c.m1 << ")");
        open(c.source, c.target, c.k1, c.l1, c.m1);
        constexpr const char* source_slots[3] = {"K1", "L1", "M1"};
        constexpr const char* target_slots[3] = {"K2", "L2", "M2"};
        for (std::size_t n = 0; n < 3; ++n) {
            EXPECT_EQ(str(text(target_slots[n])), c.target_texts[n]);
            if (c.source == c.target) {
                EXPECT_EQ(text(source_slots[n]), text(target_slots[n])) << "the same on both sides";
            }
        }
        if (c.hex != nullptr) {
            EXPECT_EQ(str(text("sample_color")), c.hex);
        }
        const QWidget& swatch = at("swatch_on_white");
        EXPECT_EQ(!swatch.toolTip().isEmpty(), c.tooltip);
        if (c.tooltip) {
            EXPECT_TRUE(swatch.toolTip().contains(QLatin1String("outside the sRGB gamut")));
        }
        delete window.data();
    }
}

TEST_F(OutputWindowTest, OnlyLuvTargetsShowUAndVPrime)
{
    for (int target = 1; target <= 7; ++target) {
        SCOPED_TRACE(testing::Message() << "target " << target);
        open(1, target, 255, 128, 0);
        for (const char* name : {"u_label", "u", "v_label", "v"}) {
            EXPECT_EQ(window->findChild<QLabel*>(QLatin1String(name)) != nullptr, target == 6)
                << name;
        }
        EXPECT_EQ(label_texts(*window).size(), target == 6 ? 24 : 20);
        delete window.data();
    }
}

TEST_F(OutputWindowTest, ResultsCanBeSelectedAndCopied)
{
    open(7, 1, 120, 50, 80);
    struct Copyable {
        const char* name;
        const char* text;
        const char* accessible_name;
    };
    const Copyable copyable[] = {
        {"K2", "102.00", "Target RGB R: 102.00"},
        {"sample_color", "#66cc66", "Sample colour text: #66cc66"},
    };
    for (const Copyable& c : copyable) {
        SCOPED_TRACE(c.text);
        QLabel* found = &at<QLabel>(c.name);
        EXPECT_EQ(str(found->accessibleName()), c.accessible_name);
        EXPECT_EQ(str(found->text()), c.text);
        EXPECT_TRUE(found->focusPolicy() & Qt::TabFocus) << "reachable by keyboard";
        QApplication::clipboard()->clear();
        found->setFocus();
        QTest::keyClick(found, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(found, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(str(QApplication::clipboard()->text()), c.text);
    }
}

// How the stage ends: only "ReTry" asks for another cycle. A button is pressed by a click, or
// by a key with the focus on it.
struct Ending {
    const char* how;  // a button's name, or "close" for the window manager
    Qt::Key key;      // Qt::Key_unknown: a mouse click
    int flag_before;
    int flag_after;
};

constexpr Ending endings[] = {
    {"retry", Qt::Key_unknown, 0, 1}, {"quit", Qt::Key_unknown, 1, 0},
    {"retry", Qt::Key_Return, 0, 1},  {"retry", Qt::Key_Space, 0, 1},
    {"quit", Qt::Key_Return, 1, 0},   {"quit", Qt::Key_Space, 1, 0},
    {"close", Qt::Key_unknown, 0, 0},  // the window manager's close keeps the 0 the loop set
    {"close", Qt::Key_unknown, 1, 1},
};

TEST_F(OutputWindowTest, EachEndingDestroysTheWindow)
{
    for (const Ending& e : endings) {
        SCOPED_TRACE(testing::Message()
                     << e.how << " by key " << e.key << " with RetryFlag " << e.flag_before);
        open(1, 2, 1, 1, 1);
        state.RetryFlag = e.flag_before;
        if (std::string(e.how) == "close") {
            test_support::close_by_window_manager(*window);
        } else if (e.key == Qt::Key_unknown) {
            test_support::click(*window, e.how);
        } else {
            if (std::string(e.how) == "quit") {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            ASSERT_EQ(test_support::focus_name(), e.how);
            QTest::keyClick(QApplication::focusWidget(), e.key);
        }
        EXPECT_TRUE(destroyed());
        EXPECT_EQ(state.RetryFlag, e.flag_after);
    }
}

TEST_F(OutputWindowTest, OpensOnRetryAndTabsToTheButtonsBeforeTheValues)
{
    struct Walk {
        int target;
        QStringList stops;  // after "ReTry", round to it again
    };
    const Walk walks[] = {
        {2, {"quit", "K1", "L1", "M1", "K2", "L2", "M2", "sample_color", "dw", "retry"}},
        {6, {"quit", "K1", "L1", "M1", "K2", "L2", "M2", "u", "v", "sample_color", "dw", "retry"}},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(testing::Message() << "target " << w.target);
        open(1, w.target, 255, 128, 0);
        EXPECT_EQ(test_support::focus_name(), "retry");
        const auto steps = static_cast<int>(w.stops.size());
        EXPECT_EQ(test_support::tab_walk(steps), w.stops);
        QStringList back(w.stops.rbegin() + 1, w.stops.rend());
        back << QStringLiteral("retry");
        EXPECT_EQ(test_support::tab_walk(steps, true), back);
        delete window.data();
    }
}

// The dominant wavelength's tooltip and description say what a text that is no plain
// wavelength means.
struct WavelengthCase {
    double r, g, b;
    const char* shown;  // how the text starts
    const char* note;   // part of the tooltip; nullptr: none
};

// clang-format off
constexpr WavelengthCase wavelength_cases[] = {
    {255, 0, 255,   "-",   "complementary wavelength"},  // magenta: a purple
    {128, 128, 128, "nan", "no dominant wavelength"},    // a grey
    {0, 0, 0,       "nan", "no dominant wavelength"},    // black
    {255, 128, 0,   "5",   nullptr},                     // orange: on the spectrum, near 590 nm
};
// clang-format on

TEST_F(OutputWindowTest, WavelengthSaysWhatANegativeOrNanMeans)
{
    for (const WavelengthCase& c : wavelength_cases) {
        SCOPED_TRACE(testing::Message() << "RGB " << c.r << ", " << c.g << ", " << c.b);
        open(1, 2, c.r, c.g, c.b);
        const auto& dw = at<QLabel>("dw");
        EXPECT_TRUE(dw.text().startsWith(QLatin1String(c.shown))) << str(dw.text());
        if (c.note == nullptr) {
            EXPECT_TRUE(dw.toolTip().isEmpty());
        } else {
            EXPECT_TRUE(dw.toolTip().contains(QLatin1String(c.note))) << str(dw.toolTip());
        }
        EXPECT_EQ(dw.accessibleDescription(), dw.toolTip());
        EXPECT_EQ(dw.accessibleName(),
                  QStringLiteral("Dominant wavelength in nanometres: ") + dw.text());
        delete window.data();
    }
}

// Source triples for every source system: an ordinary colour, the bounds with the largest
// magnitudes, and colours whose targets have long texts (huge XYZ from a tiny Yxy y, or from an
// L*u*v* near v' = 0).
struct SourceTriple {
    int source;
    double k1, l1, m1;
};

// clang-format off
constexpr SourceTriple label_sources[] = {
    {1, 255, 128, 0},      {1, 255, 255, 255},   {1, 0, 0, 0},
    {2, 0, 127, 255},      {2, 255, 255, 255},
    {3, 41.24, 21.26, 1.93}, {3, 100, 100, 100},  {3, 100, 0, 100},
    {4, 50, 31.27, 32.9},  {4, 100, 50, 0.1},    {4, 100, 100, 1e-300}, {4, 100, 0, 100},
    {5, 50, 20, -30},      {5, 100, -128, 127},  {5, 0, 127, -128},     {5, 100, 127, 127},
    {6, 50, 30, 20},       {6, 100, -100, 100},  {6, 10, 0, -60.87899999}, {6, 10, 0, -60.879},
    {6, 100, 100, -100},
    {7, 30, 100, 100},     {7, 360, 100, 100},   {7, 0, 0, 0},
};
// clang-format on

TEST_F(OutputWindowTest, EveryLabelShowsItsWholeTextOrCarriesIt)
{
    int cut = 0;
    for (const SourceTriple& c : label_sources) {
        for (int target = 1; target <= 7; ++target) {
            SCOPED_TRACE(testing::Message() << c.source << " -> " << target << " (" << c.k1 << ", "
                                            << c.l1 << ", " << c.m1 << ")");
            open(c.source, target, c.k1, c.l1, c.m1);
            const QList<QLabel*> labels = window->findChildren<QLabel*>();
            for (const QLabel* label : labels) {
                test_support::expect_whole_text(*label);
                cut += label->toolTip() == label->text() ? 1 : 0;
            }
            test_support::expect_no_text_overlaps(labels);
            delete window.data();
        }
    }
    EXPECT_GT(cut, 0) << "no case reaches the window's edge";
}

// A value typed out of range reaches the window when the start window is then closed; it is
// long only then, and is cut where the arrow begins rather than run under it.
TEST_F(OutputWindowTest, LongTypedValueStopsAtTheArrow)
{
    open(1, 2, 1e300, 0, 0);
    const auto& k1 = at<QLabel>("K1");
    test_support::expect_whole_text(k1);
    EXPECT_EQ(k1.geometry().right() + 1, 225);
    EXPECT_EQ(k1.toolTip(), k1.text());
    EXPECT_TRUE(k1.text().startsWith(QLatin1String("1000000000000000052504760255204420248704")));
    EXPECT_EQ(str(k1.accessibleName().left(14)), "Original RGB R");
    QApplication::clipboard()->clear();
    at("K1").setFocus();
    QTest::keyClick(&at("K1"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&at("K1"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), k1.text()) << "copied whole";
}

}  // namespace
}  // namespace tintora
