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

namespace {

using test_support::children_in_order;
using test_support::ExpectedWidget;
using test_support::Kind;
using test_support::label_texts;
using test_support::str;

// An output window for a source triple typed in one system and converted to another, shown as
// its stage shows it.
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
        window = new windows::OutputWindow(
            state, conversion::run_cycle(source, target, k1, l1, m1));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }

    QWidget& child(int index) { return *children_in_order(*window).at(index); }

    QWidget& find_button(const char* text)
    {
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String(text)) {
                return *button;
            }
        }
        ADD_FAILURE() << "no button " << text;
        return *window;
    }

    bool destroyed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    app::ProgramState state;
    QPointer<windows::OutputWindow> window;
};

// Black, RGB (0, 0, 0), to L*u*v*: L*, u* and v* are 0 by the CIE formulas; u' and v', the
// dominant wavelength have no value.
// clang-format off
constexpr ExpectedWidget black_to_luv_widgets[] = {
//   kind          text                       x    y    chars points underline
    {Kind::label,  "Results",                 240, 20,  6,    16,    true},
    {Kind::label,  "Original System = RGB",    50, 70,  22,   12,    false},
    {Kind::label,  "R = ",                    80,  100, 7,    12,    false},
    {Kind::label,  "0.00",                    120, 100, 7,    12,    false},
    {Kind::label,  "G = ",                    80,  130, 7,    12,    false},
    {Kind::label,  "0.00",                    120, 130, 7,    12,    false},
    {Kind::label,  "B = ",                    80,  160, 7,    12,    false},
    {Kind::label,  "0.00",                    120, 160, 7,    12,    false},
    // the arrow canvas comes here
    {Kind::label,  "Target System = L*u*v*",  350, 70,  22,   12,    false},
    {Kind::label,  "L* = ",                   380, 100, 7,    12,    false},
    {Kind::label,  "0.00",                    420, 100, 7,    12,    false},
    {Kind::label,  "u* = ",                   380, 130, 7,    12,    false},
    {Kind::label,  "0.00",                    420, 130, 7,    12,    false},
    {Kind::label,  "v* = ",                   380, 160, 7,    12,    false},
    {Kind::label,  "0.00",                    420, 160, 7,    12,    false},
    {Kind::label,  "u' =",                    380, 190, 6,    12,    false},
    {Kind::label,  "nan",                     420, 190, 7,    12,    false},
    {Kind::label,  "v' =",                    380, 220, 6,    12,    false},
    {Kind::label,  "nan",                     420, 220, 7,    12,    false},
    // the two swatch canvases come here
    {Kind::label,  "HEX = ",                  250, 510, 6,    12,    false},
    {Kind::label,  "#000000",                 305, 510, 7,    12,    false},
    {Kind::label,  "Dominant Wavelength = ",  250, 540, 20,   12,    false},
    {Kind::label,  "nan",                     420, 540, 5,    12,    false},
    {Kind::label,  "nm",                      470, 540, 3,    12,    false},
    {Kind::button, "ReTry",                   400, 590, 5,    12,    false},
    {Kind::button, "QUIT",                    480, 590, 5,    12,    false},
};
// clang-format on

constexpr int arrow_index = 8;
constexpr int white_swatch_index = 20;

TEST_F(OutputWindowTest, WidgetsFollowTheTableInCreationOrder)
{
    open(1, 6, 0, 0, 0);
    EXPECT_EQ(str(window->windowTitle()), "Result");
    EXPECT_EQ(window->size(), QSize(560, 640));
    EXPECT_EQ(window->pos(), QPoint(60, 30));

    QList<QWidget*> children = children_in_order(*window);
    ASSERT_EQ(children.size(), static_cast<qsizetype>(std::size(black_to_luv_widgets)) + 3);
    EXPECT_EQ(children[arrow_index]->geometry(), QRect(225, 80, 100, 100));
    EXPECT_EQ(children[white_swatch_index]->geometry(), QRect(30, 290, 230, 200));
    EXPECT_EQ(children[white_swatch_index + 1]->geometry(), QRect(300, 290, 230, 200));
    for (const int canvas : {arrow_index, white_swatch_index, white_swatch_index + 1}) {
        EXPECT_EQ(children[canvas]->focusPolicy(), Qt::NoFocus) << "no focus ring";
    }
    children.removeAt(white_swatch_index + 1);
    children.removeAt(white_swatch_index);
    children.removeAt(arrow_index);
    for (qsizetype i = 0; i < children.size(); ++i) {
        test_support::expect_widget(*children[i], black_to_luv_widgets[i]);
    }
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
        EXPECT_EQ(image.pixelColor(p.at), p.colour) << p.what << " at " << p.at.x() << ", "
                                                    << p.at.y();
    }
    EXPECT_EQ(str(child(white_swatch_index - 4).accessibleName()),  // no u'/v' rows here
              "Sample colour #66cc66 on white");
    EXPECT_EQ(str(child(white_swatch_index - 3).accessibleName()),
              "Sample colour #66cc66 on black");
    EXPECT_TRUE(child(white_swatch_index - 4).toolTip().isEmpty()) << "inside the gamut";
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
        const QStringList texts = label_texts(*window);
        // Heading, source heading, 6 source labels, target heading, then the target rows.
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(str(texts[10 + 2 * n]), c.target_texts[static_cast<std::size_t>(n)]);
        }
        if (c.source == c.target) {
            for (int n = 0; n < 3; ++n) {
                EXPECT_EQ(texts[3 + 2 * n], texts[10 + 2 * n]) << "same numbers on both sides";
            }
        }
        if (c.hex != nullptr) {
            EXPECT_TRUE(texts.contains(QLatin1String(c.hex)));
        }
        const QWidget& swatch = child(white_swatch_index - 4);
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
        const QStringList texts = label_texts(*window);
        EXPECT_EQ(texts.contains(QStringLiteral("u' =")), target == 6);
        EXPECT_EQ(texts.contains(QStringLiteral("v' =")), target == 6);
        EXPECT_EQ(texts.size(), target == 6 ? 24 : 20);
        delete window.data();
    }
}

TEST_F(OutputWindowTest, ResultsCanBeSelectedAndCopied)
{
    open(7, 1, 120, 50, 80);
    struct Copyable {
        const char* text;
        const char* accessible_name;
    };
    const Copyable copyable[] = {
        {"102.00", "Target RGB R: 102.00"},
        {"#66cc66", "Sample colour text: #66cc66"},
    };
    for (const Copyable& c : copyable) {
        SCOPED_TRACE(c.text);
        QLabel* found = nullptr;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->accessibleName() == QLatin1String(c.accessible_name)) {
                found = label;
            }
        }
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(str(found->text()), c.text);
        EXPECT_TRUE(found->focusPolicy() & Qt::TabFocus) << "reachable by keyboard";
        QApplication::clipboard()->clear();
        found->setFocus();
        QTest::keyClick(found, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(found, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(str(QApplication::clipboard()->text()), c.text);
    }
}

// How the stage ends: only "ReTry" asks for another cycle.
struct Ending {
    const char* how;  // a button's text, or "close" for the window manager
    int flag_before;
    int flag_after;
};

constexpr Ending endings[] = {
    {"ReTry", 0, 1},
    {"QUIT", 1, 0},
    {"close", 0, 0},  // the window manager's close keeps the 0 the loop set
    {"close", 1, 1},
};

TEST_F(OutputWindowTest, EachEndingDestroysTheWindow)
{
    for (const Ending& e : endings) {
        SCOPED_TRACE(testing::Message() << e.how << " with RetryFlag " << e.flag_before);
        open(1, 2, 1, 1, 1);
        state.RetryFlag = e.flag_before;
        if (std::string(e.how) == "close") {
            test_support::close_by_window_manager(*window);
        } else {
            QTest::mouseClick(&find_button(e.how), Qt::LeftButton);
        }
        EXPECT_TRUE(destroyed());
        EXPECT_EQ(state.RetryFlag, e.flag_after);
    }
}

}  // namespace
