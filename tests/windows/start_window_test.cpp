#include "windows/start_window.hpp"

#include "tests/support/window_driver.hpp"
#include "tests/windows/widget_table.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using test_support::children_in_order;
using test_support::ExpectedWidget;
using test_support::Kind;
using test_support::str;

// clang-format off
constexpr ExpectedWidget fixed_widgets[] = {
//   kind          text                    x    y    chars points underline
    {Kind::label,  "Tintora (D65)",        190, 10,  30,   18,    true},
    {Kind::label,  "Original System",      20,  60,  19,   14,    false},
    {Kind::radio,  "RGB",                  30,  90,  0,    12,    false},
    {Kind::radio,  "CMY",                  110, 90,  0,    12,    false},
    {Kind::radio,  "XYZ",                  190, 90,  0,    12,    false},
    {Kind::radio,  "Yxy",                  280, 90,  0,    12,    false},
    {Kind::radio,  "L*a*b*",               360, 90,  0,    12,    false},
    {Kind::radio,  "L*u*v*",               440, 90,  0,    12,    false},
    {Kind::radio,  "HSV",                  520, 90,  0,    12,    false},
    {Kind::label,  "Target System",        20,  140, 19,   14,    false},
    {Kind::radio,  "RGB",                  30,  170, 0,    12,    false},
    {Kind::radio,  "CMY",                  110, 170, 0,    12,    false},
    {Kind::radio,  "XYZ",                  190, 170, 0,    12,    false},
    {Kind::radio,  "Yxy",                  280, 170, 0,    12,    false},
    {Kind::radio,  "L*a*b*",               360, 170, 0,    12,    false},
    {Kind::radio,  "L*u*v*",               440, 170, 0,    12,    false},
    {Kind::radio,  "HSV",                  520, 170, 0,    12,    false},
    {Kind::button, "OK ?",                 40,  220, 5,    12,    false},
};

// The parameter area of the first cycle (RGB, fields empty).
constexpr ExpectedWidget rgb_parameter_area[] = {
    {Kind::label,  "R =",                  40,  300, 5,    12,    false},
    {Kind::field,  "",                     85,  300, 10,   12,    false},
    {Kind::label,  "( 0 ~ 255 )",          180, 300, 12,   12,    false},
    {Kind::label,  "G =",                  40,  340, 5,    12,    false},
    {Kind::field,  "",                     85,  340, 10,   12,    false},
    {Kind::label,  "( 0 ~ 255 )",          180, 340, 12,   12,    false},
    {Kind::label,  "B =",                  40,  380, 5,    12,    false},
    {Kind::field,  "",                     85,  380, 10,   12,    false},
    {Kind::label,  "( 0 ~ 255 )",          180, 380, 12,   12,    false},
    {Kind::button, "RUN",                  40,  430, 5,    12,    false},
};
// clang-format on

constexpr int fixed_count = static_cast<int>(std::size(fixed_widgets));
constexpr int ok_index = fixed_count - 1;

// A start window on the test's own program state, shown as its stage shows it.
class StartWindowTest : public testing::Test {
protected:
    void SetUp() override { open(); }
    void TearDown() override { delete window.data(); }

    void open()
    {
        window = new windows::StartWindow(state);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }

    QWidget& child(int index) { return *children_in_order(*window).at(index); }

    // Radio button of a system: group 0 is "Original System", 1 "Target System".
    QRadioButton& radio(int group, int system)
    {
        return *qobject_cast<QRadioButton*>(&child(2 + group * 8 + system - 1));
    }

    void choose(int source, int target)
    {
        QTest::mouseClick(&radio(0, source), Qt::LeftButton);
        QTest::mouseClick(&radio(1, target), Qt::LeftButton);
    }

    void press_ok() { QTest::mouseClick(&child(ok_index), Qt::LeftButton); }

    QLineEdit& field(int n) { return *qobject_cast<QLineEdit*>(&child(fixed_count + 3 * n + 1)); }
    QLabel& row_label(int n, int column)
    {
        return *qobject_cast<QLabel*>(&child(fixed_count + 3 * n + column));
    }

    void type(const std::array<QString, 3>& texts)
    {
        for (int n = 0; n < 3; ++n) {
            const QString& text = texts[static_cast<std::size_t>(n)];
            field(n).clear();
            if (text.contains(QLatin1Char('\t'))) {
                field(n).insert(text);  // as pasted: a Tab key would move the focus instead
            } else {
                QTest::keyClicks(&field(n), text);
            }
        }
    }

    void press_run() { QTest::mouseClick(&child(fixed_count + 9), Qt::LeftButton); }

    // Whether the window has been destroyed, once pending deletions have been carried out.
    bool destroyed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    app::ProgramState state;
    QPointer<windows::StartWindow> window;
};

TEST_F(StartWindowTest, FixedWidgetsFollowTheTableInCreationOrder)
{
    EXPECT_EQ(str(window->windowTitle()), "Color System Transformation");
    EXPECT_EQ(window->size(), QSize(630, 500));
    EXPECT_EQ(window->pos(), QPoint(50, 20));

    const QList<QWidget*> children = children_in_order(*window);
    ASSERT_EQ(children.size(), fixed_count) << "no parameter area before \"OK ?\"";
    for (int i = 0; i < fixed_count; ++i) {
        test_support::expect_widget(*children[i], fixed_widgets[i]);
    }
    // The first cycle's state preselects RGB and CMY.
    EXPECT_TRUE(radio(0, 1).isChecked());
    EXPECT_TRUE(radio(1, 2).isChecked());

    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.pixelColor(600, 480), QColor(0xda, 0xfa, 0xee)) << "window background";
    EXPECT_EQ(image.pixelColor(540, 15), QColor(0xda, 0xfa, 0xee)) << "heading background";
}

TEST_F(StartWindowTest, OkBuildsTheParameterAreaAfterTheFixedWidgets)
{
    press_ok();
    const QList<QWidget*> children = children_in_order(*window);
    ASSERT_EQ(children.size(), fixed_count + 10);
    for (int i = 0; i < 10; ++i) {
        test_support::expect_widget(*children[fixed_count + i], rgb_parameter_area[i]);
    }
    EXPECT_EQ(str(field(0).accessibleName()), "R value, 0 to 255");

    const QImage image = window->grab().toImage();
    EXPECT_EQ(image.pixelColor(85 + 60, 300 + 10), QColor(0xff, 0xcc, 0xcc)) << "field colour";
}

// The rows of each source system, whatever the target.
struct SystemRows {
    int source;
    int target;
    std::array<const char*, 3> letters;
    std::array<const char*, 3> ranges;
    const char* second_field_name;
};

// clang-format off
constexpr SystemRows system_rows[] = {
    {1, 7, {"R =",  "G =",  "B ="},  {"( 0 ~ 255 )", "( 0 ~ 255 )",    "( 0 ~ 255 )"},    "G value, 0 to 255"},
    {2, 1, {"C =",  "M =",  "Y ="},  {"( 0 ~ 255 )", "( 0 ~ 255 )",    "( 0 ~ 255 )"},    "M value, 0 to 255"},
    {3, 4, {"X =",  "Y =",  "Z ="},  {"( 0 ~ 100 )", "( 0 ~ 100 )",    "( 0 ~ 100 )"},    "Y value, 0 to 100"},
    {4, 3, {"Y =",  "x =",  "y ="},  {"( 0 ~ 100 )", "( 0 ~ 100 )",    "( 0 ~ 100 )"},    "x value, 0 to 100"},
    {5, 6, {"L* =", "a* =", "b* ="}, {"( 0 ~ 100 )", "( -128 ~ 127 )", "( -128 ~ 127 )"}, "a* value, -128 to 127"},
    {6, 5, {"L* =", "u* =", "v* ="}, {"( 0 ~ 100 )", "( -100 ~ 100 )", "( -100 ~ 100 )"}, "u* value, -100 to 100"},
    {7, 2, {"H =",  "S =",  "V ="},  {"( 0 ~ 360 )", "( 0 ~ 100 )",    "( 0 ~ 100 )"},    "S value, 0 to 100"},
};
// clang-format on

TEST_F(StartWindowTest, EachSourceSystemGetsItsLettersAndRanges)
{
    for (const SystemRows& rows : system_rows) {
        SCOPED_TRACE(testing::Message() << "source " << rows.source << ", target " << rows.target);
        choose(rows.source, rows.target);
        press_ok();
        EXPECT_EQ(state.Original_System_No, rows.source);
        EXPECT_EQ(state.Target_System_No, rows.target);
        // Each "OK ?" replaces the area: the same number of widgets, in the same places.
        ASSERT_EQ(children_in_order(*window).size(), fixed_count + 10);
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(str(row_label(n, 0).text()), rows.letters[static_cast<std::size_t>(n)]);
            EXPECT_EQ(str(row_label(n, 2).text()), rows.ranges[static_cast<std::size_t>(n)]);
            EXPECT_EQ(row_label(n, 2).pos(), QPoint(180, 300 + 40 * n));
            EXPECT_TRUE(field(n).text().isEmpty()) << "nothing taken by RUN yet";
        }
        EXPECT_EQ(str(field(1).accessibleName()), rows.second_field_name);
    }
}

TEST_F(StartWindowTest, RunStoresValuesAndClosesTheWindow)
{
    choose(5, 3);
    press_ok();
    type({QStringLiteral("50"), QStringLiteral("  20  "), QStringLiteral("-3e1")});
    press_run();
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(state.K1, 50.0);
    EXPECT_EQ(state.L1, 20.0);
    EXPECT_EQ(state.M1, -30.0);
    EXPECT_EQ(state.K1_last, 50.0);
    EXPECT_EQ(state.L1_last, 20.0);
    EXPECT_EQ(state.M1_last, -30.0);

    // The next window presets the systems and, after "OK ?", the values in their shortest form.
    open();
    EXPECT_TRUE(radio(0, 5).isChecked());
    EXPECT_TRUE(radio(1, 3).isChecked());
    press_ok();
    EXPECT_EQ(str(field(0).text()), "50.0");
    EXPECT_EQ(str(field(1).text()), "20.0");
    EXPECT_EQ(str(field(2).text()), "-30.0");
}

TEST_F(StartWindowTest, ReturnInAFieldActsAsRun)
{
    press_ok();
    type({QStringLiteral("1e2"), QStringLiteral("0.10"), QStringLiteral("12.5")});
    QTest::keyClick(&field(1), Qt::Key_Return);
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(state.K1, 100.0);
    open();
    press_ok();
    EXPECT_EQ(str(field(0).text()), "100.0");
    EXPECT_EQ(str(field(1).text()), "0.1");
    EXPECT_EQ(str(field(2).text()), "12.5");
}

// RUN stops at the first field that is not a number: the fields before it are stored, the
// window stays open, and standard error quotes the text.
struct NotANumber {
    std::array<const char*, 3> texts;
    int stored;                // how many fields were taken before the bad one
    const char* diagnostic;    // part of the line on standard error
};

// clang-format off
const NotANumber not_a_number_cases[] = {
    {{"10", "abc", "5"},       1, "\"abc\""},
    {{"", "", ""},             0, "\"\""},            // the first cycle's empty fields
    {{"1", "2", "0x10"},       2, "\"0x10\""},        // no hexadecimal form
    {{"1", "tab\there", "3"},  1, "\"tab\\there\""},  // control characters escaped
    {{"nan", "1", "1"},        0, "\"nan\""},         // nan never reaches the conversion
    {{"1", "inf", "1"},        1, "\"inf\""},
};
// clang-format on

TEST_F(StartWindowTest, TextThatIsNoNumberStopsAtItsField)
{
    for (const NotANumber& c : not_a_number_cases) {
        SCOPED_TRACE(testing::Message() << c.texts[0] << " | " << c.texts[1] << " | " << c.texts[2]);
        state.K1 = state.L1 = state.M1 = 1;
        state.K1_last = state.L1_last = state.M1_last = std::nullopt;
        press_ok();
        type({QString::fromUtf8(c.texts[0]), QString::fromUtf8(c.texts[1]),
              QString::fromUtf8(c.texts[2])});
        testing::internal::CaptureStderr();
        press_run();
        const std::string diagnostic = testing::internal::GetCapturedStderr();
        EXPECT_NE(diagnostic.find(c.diagnostic), std::string::npos) << diagnostic;
        EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), 1) << diagnostic;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no box for a non-number";
        ASSERT_FALSE(destroyed());
        EXPECT_EQ(state.K1_last.has_value(), c.stored >= 1);
        EXPECT_EQ(state.L1_last.has_value(), c.stored >= 2);
        EXPECT_EQ(state.M1_last.has_value(), c.stored >= 3);
        EXPECT_EQ(state.K1, c.stored >= 1 ? std::stod(c.texts[0]) : 1.0);
        EXPECT_EQ(state.L1, c.stored >= 2 ? std::stod(c.texts[1]) : 1.0);
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(str(field(n).text()), c.texts[static_cast<std::size_t>(n)]) << "as typed";
        }
    }
    // "OK ?" rebuilds the fields from what was stored: 10.0, then nothing.
    state.K1_last = state.L1_last = state.M1_last = std::nullopt;
    press_ok();
    type({QStringLiteral("10"), QStringLiteral("abc"), QStringLiteral("5")});
    testing::internal::CaptureStderr();
    press_run();
    testing::internal::GetCapturedStderr();
    press_ok();
    EXPECT_EQ(str(field(0).text()), "10.0");
    EXPECT_TRUE(field(1).text().isEmpty());
}

TEST_F(StartWindowTest, OutOfRangeShowsTheErrorBoxAndKeepsTheWindow)
{
    press_ok();
    type({QStringLiteral("300"), QStringLiteral("0"), QStringLiteral("0")});
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* box_parent = nullptr;
    // The box runs its own modal loop; dismiss it from there, as a user would.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box_parent = box->parentWidget();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    press_run();
    EXPECT_EQ(str(title), "Error");
    EXPECT_EQ(str(text), "Out of Range");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box_parent, window.data()) << "modal over the start window";

    ASSERT_FALSE(destroyed());
    EXPECT_EQ(str(field(0).text()), "300");
    EXPECT_EQ(state.K1, 300.0) << "stored although it failed";
    EXPECT_EQ(state.K1_last, 300.0);

    // Closed by the window manager now, the stage ends with the state as it is.
    test_support::close_by_window_manager(*window);
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(state.K1, 300.0);
}

TEST_F(StartWindowTest, TooLargeANumberIsOutOfRange)
{
    press_ok();
    type({QStringLiteral("1e999"), QStringLiteral("0"), QStringLiteral("0")});
    bool boxed = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxed = true;
            box->accept();
        }
    });
    press_run();
    EXPECT_TRUE(boxed);
    EXPECT_FALSE(destroyed());
    EXPECT_TRUE(std::isinf(state.K1));
}

TEST_F(StartWindowTest, RadioChangesWaitForOk)
{
    press_ok();  // RGB rows
    choose(3, 5);
    EXPECT_EQ(state.Original_System_No, 1);
    EXPECT_EQ(state.Target_System_No, 2);
    EXPECT_EQ(str(row_label(0, 0).text()), "R =");
    // 200 passes the RGB test the rows stand for, though XYZ, now selected, would fail it.
    type({QStringLiteral("200"), QStringLiteral("0"), QStringLiteral("0")});
    press_run();
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(state.Original_System_No, 1);
}

TEST_F(StartWindowTest, WindowManagerCloseLeavesTheStateAsItWas)
{
    choose(4, 6);
    test_support::close_by_window_manager(*window);
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(state.Original_System_No, 1) << "no \"OK ?\" was pressed";
    EXPECT_EQ(state.Target_System_No, 2);
    EXPECT_EQ(state.K1, 1.0);
}

TEST_F(StartWindowTest, TabFollowsCreationOrder)
{
    press_ok();
    // From "OK ?" through the parameter area, in creation order.
    QWidget* expected[] = {&child(ok_index), &field(0), &field(1), &field(2),
                           &child(fixed_count + 9)};
    QWidget* current = expected[0];
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        current = current->nextInFocusChain();
        while (!(current->focusPolicy() & Qt::TabFocus)) {
            current = current->nextInFocusChain();
        }
        EXPECT_EQ(current, expected[i]) << "step " << i;
    }
}

}  // namespace
