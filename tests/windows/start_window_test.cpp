#include "windows/start_window.hpp"

#include "tests/support/window_driver.hpp"
#include "tests/windows/widget_table.hpp"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tintora {
namespace {

using test_support::ExpectedWidget;
using test_support::Kind;
using test_support::named;
using test_support::str;

// clang-format off
constexpr ExpectedWidget fixed_widgets[] = {
//   name               kind          text                x    y    chars points underline
    {"heading",         Kind::label,  "Tintora (D65)",    190, 10,  30,   18,    true},
    {"original_system", Kind::label,  "Original System",  20,  60,  19,   14,    false},
    {"selectionO_1",    Kind::radio,  "RGB",              30,  90,  0,    12,    false},
    {"selectionO_2",    Kind::radio,  "CMY",              110, 90,  0,    12,    false},
    {"selectionO_3",    Kind::radio,  "XYZ",              190, 90,  0,    12,    false},
    {"selectionO_4",    Kind::radio,  "Yxy",              280, 90,  0,    12,    false},
    {"selectionO_5",    Kind::radio,  "L*a*b*",           360, 90,  0,    12,    false},
    {"selectionO_6",    Kind::radio,  "L*u*v*",           440, 90,  0,    12,    false},
    {"selectionO_7",    Kind::radio,  "HSV",              520, 90,  0,    12,    false},
    {"target_system",   Kind::label,  "Target System",    20,  140, 19,   14,    false},
    {"selectionT_1",    Kind::radio,  "RGB",              30,  170, 0,    12,    false},
    {"selectionT_2",    Kind::radio,  "CMY",              110, 170, 0,    12,    false},
    {"selectionT_3",    Kind::radio,  "XYZ",              190, 170, 0,    12,    false},
    {"selectionT_4",    Kind::radio,  "Yxy",              280, 170, 0,    12,    false},
    {"selectionT_5",    Kind::radio,  "L*a*b*",           360, 170, 0,    12,    false},
    {"selectionT_6",    Kind::radio,  "L*u*v*",           440, 170, 0,    12,    false},
    {"selectionT_7",    Kind::radio,  "HSV",              520, 170, 0,    12,    false},
    {"ok",              Kind::button, "OK ?",             40,  220, 5,    12,    false},
};

// The parameter area of the first cycle (RGB, fields empty), after the fixed widgets.
constexpr ExpectedWidget rgb_parameter_area[] = {
    {"K1_label",        Kind::label,  "R =",              40,  300, 5,    12,    false},
    {"K1",              Kind::field,  "",                 85,  300, 10,   12,    false},
    {"K1_range",        Kind::label,  "( 0 ~ 255 )",      180, 300, 12,   12,    false},
    {"L1_label",        Kind::label,  "G =",              40,  340, 5,    12,    false},
    {"L1",              Kind::field,  "",                 85,  340, 10,   12,    false},
    {"L1_range",        Kind::label,  "( 0 ~ 255 )",      180, 340, 12,   12,    false},
    {"M1_label",        Kind::label,  "B =",              40,  380, 5,    12,    false},
    {"M1",              Kind::field,  "",                 85,  380, 10,   12,    false},
    {"M1_range",        Kind::label,  "( 0 ~ 255 )",      180, 380, 12,   12,    false},
    {"run",             Kind::button, "RUN",              40,  430, 5,    12,    false},
};
// clang-format on

constexpr const char* field_names[3] = {"K1", "L1", "M1"};

// A start window on the test's own program state, shown and active as its stage shows it.
class StartWindowTest : public testing::Test {
protected:
    void SetUp() override { open(); }
    void TearDown() override { delete window.data(); }

    void open()
    {
        window = new windows::StartWindow(state);
        window->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_TRUE(test_support::show_active(*window));
    }

    template <class Widget = QWidget> Widget& at(const char* name)
    {
        return named<Widget>(*window, name);
    }

    template <class Widget = QWidget> Widget& at(const QString& name)
    {
        return at<Widget>(name.toLatin1().constData());
    }

    // Radio button of a system: group 'O' is "Original System", 'T' "Target System".
    QRadioButton& radio(char group, int system)
    {
        return at<QRadioButton>(QStringLiteral("selection%1_%2").arg(group).arg(system));
    }

    void choose(int source, int target)
    {
        QTest::mouseClick(&radio('O', source), Qt::LeftButton);
        QTest::mouseClick(&radio('T', target), Qt::LeftButton);
    }

    void press_ok() { test_support::click(*window, "ok"); }
    void press_run() { test_support::click(*window, "run"); }

    QLineEdit& field(int n) { return at<QLineEdit>(field_names[n]); }
    QLabel& letter_label(int n) { return at<QLabel>(QLatin1String(field_names[n]) + "_label"); }
    QLabel& range_label(int n) { return at<QLabel>(QLatin1String(field_names[n]) + "_range"); }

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

    bool destroyed() { return test_support::destroyed(window); }

    app::ProgramState state;
    QPointer<windows::StartWindow> window;
};

TEST_F(StartWindowTest, FixedWidgetsFollowTheTable)
{
    EXPECT_EQ(str(window->windowTitle()), "Color System Transformation");
    EXPECT_EQ(window->size(), QSize(630, 500));
    EXPECT_EQ(window->pos(), QPoint(50, 20));
    test_support::expect_widgets(*window, fixed_widgets);  // no parameter area before "OK ?"
    // The first cycle's state preselects RGB and CMY.
    EXPECT_TRUE(radio('O', 1).isChecked());
    EXPECT_TRUE(radio('T', 2).isChecked());
}

TEST_F(StartWindowTest, OkBuildsTheParameterAreaAfterTheFixedWidgets)
{
    press_ok();
    std::vector<ExpectedWidget> table(std::begin(fixed_widgets), std::end(fixed_widgets));
    table.insert(table.end(), std::begin(rgb_parameter_area), std::end(rgb_parameter_area));
    test_support::expect_widgets(*window, table);
    EXPECT_EQ(str(field(0).accessibleName()), "R value, 0 to 255");
}

// Every colour of the window's table, as the window shows it: the face of each kind of widget
// one flat fill, its text in its own colour.
struct Face {
    const char* name;
    const char* face;  // at the middle of the face's height, beside the text
    const char* ink;   // somewhere in the text
};

// clang-format off
constexpr Face start_faces[] = {
    {"ok",              "#8cffa5", "#ff0335"},
    {"run",             "#8cffa5", "#ff0335"},
    {"K1",              "#ffcccc", "#0738db"},
    {"heading",         "#dafaee", "#0738db"},
    {"original_system", "#dafaee", "#0738db"},
    {"selectionO_3",    "#dafaee", "#0738db"},
    {"K1_label",        "#dafaee", "#0738db"},
    {"M1_range",        "#dafaee", "#0738db"},
};
// clang-format on

// A point of the face beside the text: a button's text is centred, so left of it; a field's and
// a label's text starts on the left, so right of it.
QPoint face_point(const QWidget& widget)
{
    const int x = qobject_cast<const QPushButton*>(&widget) != nullptr ? 5 : widget.width() - 5;
    return {x, widget.height() / 2};
}

TEST_F(StartWindowTest, ColoursAreFlatFills)
{
    choose(3, 1);
    press_ok();
    type({QStringLiteral("41.24"), QStringLiteral("21.26"), QStringLiteral("1.93")});
    window->setFocus();  // no field's focus frame over its face
    const QImage image = window->grab().toImage();
    for (const Face& f : start_faces) {
        SCOPED_TRACE(f.name);
        const QWidget& widget = at(f.name);
        EXPECT_EQ(test_support::shown_at(image, widget, face_point(widget)),
                  QColor::fromString(QLatin1String(f.face)));
        const QColor ink = QColor::fromString(QLatin1String(f.ink));
        EXPECT_TRUE(test_support::shows_colour(image, widget, ink))
            << "no pixel of the text in " << f.ink;
    }
    EXPECT_EQ(image.pixelColor(600, 480), QColor(0xda, 0xfa, 0xee)) << "window background";
}

TEST_F(StartWindowTest, ButtonsShowFocusAndPress)
{
    QPushButton& ok = at<QPushButton>("ok");
    const QPoint face = face_point(ok);
    const QPoint edge(1, ok.height() / 2);  // inside the outline, where a focus ring goes
    const auto shown = [&](QPoint at) {
        return test_support::shown_at(window->grab().toImage(), ok, at);
    };
    window->setFocus();
    const QColor rest_face = shown(face);
    const QColor rest_edge = shown(edge);
    EXPECT_EQ(rest_face, QColor(0x8c, 0xff, 0xa5));

    ok.setFocus(Qt::TabFocusReason);
    EXPECT_NE(shown(edge), rest_edge) << "focus not shown";
    EXPECT_EQ(shown(face), rest_face) << "the face stays flat";

    QTest::mousePress(&ok, Qt::LeftButton);
    EXPECT_NE(shown(face), rest_face) << "press not shown";
    QTest::mouseRelease(&ok, Qt::LeftButton);
    EXPECT_EQ(shown(face), rest_face);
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
        ASSERT_EQ(test_support::children_in_order(*window).size(),
                  std::ssize(fixed_widgets) + std::ssize(rgb_parameter_area));
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(str(letter_label(n).text()), rows.letters[static_cast<std::size_t>(n)]);
            EXPECT_EQ(str(range_label(n).text()), rows.ranges[static_cast<std::size_t>(n)]);
            EXPECT_EQ(range_label(n).pos(), QPoint(180, 300 + 40 * n));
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
    EXPECT_TRUE(radio('O', 5).isChecked());
    EXPECT_TRUE(radio('T', 3).isChecked());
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

// Every label shows its whole text, with the parameter area of each source system: descenders
// and all, nothing painted over it.
TEST_F(StartWindowTest, EveryLabelShowsItsWholeText)
{
    for (int source = 1; source <= 7; ++source) {
        SCOPED_TRACE(testing::Message() << "source " << source);
        choose(source, 8 - source);
        press_ok();
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 3 + 6);
        for (const QLabel* label : labels) {
            test_support::expect_whole_text(*label);
            EXPECT_TRUE(label->toolTip().isEmpty()) << str(label->text()) << " is cut";
        }
        test_support::expect_no_text_overlaps(labels);
    }
}

// RUN stops at the first field that is not a number: the fields before it are stored, the
// window stays open, and standard error quotes the text.
struct NotANumber {
    std::array<const char*, 3> texts;
    int stored;              // how many fields were taken before the bad one
    const char* diagnostic;  // part of the line on standard error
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
        SCOPED_TRACE(testing::Message()
                     << c.texts[0] << " | " << c.texts[1] << " | " << c.texts[2]);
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
            EXPECT_EQ(field(n).toolTip().isEmpty(), n != c.stored) << "field " << n;
        }
        // Said where a user with no terminal looks too: the refused field has the focus, its
        // text selected to be typed over, and its tooltip and description name the fault.
        const QLineEdit& refused = field(c.stored);
        EXPECT_EQ(QApplication::focusWidget(), &refused);
        EXPECT_EQ(refused.selectedText(), refused.text());
        EXPECT_TRUE(refused.toolTip().contains(QLatin1String("not a number")))
            << str(refused.toolTip());
        EXPECT_EQ(refused.accessibleDescription(), refused.toolTip());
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
    EXPECT_EQ(str(letter_label(0).text()), "R =");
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

TEST_F(StartWindowTest, RefusedFieldSaysSoUntilItIsEdited)
{
    press_ok();
    type({QStringLiteral("12"), QStringLiteral("1,5"), QStringLiteral("3")});
    testing::internal::CaptureStderr();
    press_run();
    press_run();  // refused again: still marked
    testing::internal::GetCapturedStderr();
    QLineEdit& refused = field(1);
    EXPECT_FALSE(refused.toolTip().isEmpty());
    QTest::keyClick(&refused, Qt::Key_End);  // moving the cursor is no edit
    EXPECT_FALSE(refused.toolTip().isEmpty());
    QTest::keyClick(&refused, Qt::Key_Backspace);
    EXPECT_TRUE(refused.toolTip().isEmpty());
    EXPECT_TRUE(refused.accessibleDescription().isEmpty());
}

// A text that RUN did not take as a number says so only while the field holds it: a text an
// assistive tool sets whole, or a program's, clears the note as typing does.
TEST_F(StartWindowTest, NotANumberNoteGoesWhateverChangesTheText)
{
    press_ok();
    const std::pair<const char*, std::function<void(QLineEdit&)>> changes[] = {
        {"a text set whole",
         [](QLineEdit& f) {
             QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&f);
             ASSERT_NE(accessible, nullptr);
             ASSERT_NE(accessible->editableTextInterface(), nullptr);
             accessible->editableTextInterface()->replaceText(
                 0, accessible->textInterface()->characterCount(), QStringLiteral("15"));
         }},
        {"setText()", [](QLineEdit& f) { f.setText(QStringLiteral("15")); }},
        {"an empty text", [](QLineEdit& f) { f.clear(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        type({QStringLiteral("12"), QStringLiteral("1,5"), QStringLiteral("3")});
        testing::internal::CaptureStderr();
        press_run();
        testing::internal::GetCapturedStderr();
        QLineEdit& refused = field(1);
        ASSERT_TRUE(refused.toolTip().contains(QLatin1String("not a number")));
        change(refused);
        EXPECT_TRUE(refused.toolTip().isEmpty()) << str(refused.toolTip());
        EXPECT_TRUE(refused.accessibleDescription().isEmpty());
    }
}

// The Tab stops of the window, in order: one per radio row (its checked button), "OK ?", and
// after "OK ?" the three fields and RUN.
TEST_F(StartWindowTest, TabWalksOneStopPerRadioRow)
{
    EXPECT_EQ(test_support::focus_name(), "selectionO_1") << "opens on the source system";
    EXPECT_EQ(test_support::tab_walk(3), QStringList({"selectionT_2", "ok", "selectionO_1"}));

    choose(4, 6);  // a click makes the clicked button the row's stop
    state.K1_last = 50;
    press_ok();
    EXPECT_EQ(test_support::focus_name(), "K1");
    const QStringList forwards = {"L1", "M1", "run", "selectionO_4", "selectionT_6", "ok", "K1"};
    EXPECT_EQ(test_support::tab_walk(7), forwards);
    const QStringList backwards = {"ok", "selectionT_6", "selectionO_4", "run", "M1", "L1", "K1"};
    EXPECT_EQ(test_support::tab_walk(7, true), backwards);
}

TEST_F(StartWindowTest, KeyboardAloneChoosesTypesAndRuns)
{
    // Arrows move the choice within the source row, round from one end to the other.
    struct Move {
        Qt::Key key;
        const char* checked;
    };
    constexpr Move moves[] = {
        {Qt::Key_Right, "selectionO_2"}, {Qt::Key_Left, "selectionO_1"},
        {Qt::Key_Left, "selectionO_7"},  // from the first to the last
        {Qt::Key_Down, "selectionO_1"},  // and back
        {Qt::Key_Up, "selectionO_7"},
    };
    for (const Move& m : moves) {
        QTest::keyClick(QApplication::focusWidget(), m.key);
        EXPECT_EQ(test_support::focus_name(), m.checked);
        EXPECT_TRUE(at<QRadioButton>(m.checked).isChecked()) << m.checked;
    }
    EXPECT_FALSE(radio('O', 1).isChecked());
    EXPECT_TRUE(radio('T', 2).isChecked()) << "the other row keeps its choice";
    EXPECT_EQ(state.Original_System_No, 1) << "nothing taken before \"OK ?\"";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // the target row: XYZ
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(test_support::focus_name(), "ok");
    state.K1_last = 120;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(state.Original_System_No, 7);
    EXPECT_EQ(state.Target_System_No, 3);
    // On to the first value, its text selected: typing replaces it.
    ASSERT_EQ(test_support::focus_name(), "K1");
    EXPECT_EQ(str(field(0).selectedText()), "120.0");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
    EXPECT_EQ(str(field(0).text()), "30");

    // Return on "OK ?" presses it too, and starts the fields again from the state.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(test_support::focus_name(), "ok");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(test_support::focus_name(), "K1");
    EXPECT_EQ(str(field(0).text()), "120.0");

    for (const char* value : {"30", "100", "100"}) {
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(value));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(test_support::focus_name(), "run");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // RUN
    EXPECT_TRUE(destroyed());
    EXPECT_EQ(state.K1, 30.0);
    EXPECT_EQ(state.M1, 100.0);
}

}  // namespace
}  // namespace tintora
