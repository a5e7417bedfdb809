/*
 * Runs app::run_cycles against a ScriptedUser that answers each window in the order its handlers
 * were queued with then(), matched by window title. The handlers find widgets by object name,
 * click and type into them, and copy what the windows show into locals. Once the loop returns,
 * each test checks that the script reported no failure, then checks the captured texts and the
 * ProgramState the loop leaves behind. Between them the three tests cover a start window closed at
 * once, a retry that reopens the start window from the state, and a value that failed the range
 * test.
 */
#include "app/cycle_loop.hpp"

#include "tests/support/scripted_user.hpp"
#include "tests/support/window_driver.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tintora {
namespace {

using test_support::click;
using test_support::find_named;
using test_support::label_text;
using test_support::ScriptedUser;

// The window titles the ScriptedUser waits for; the error box of the third test is matched by its
// own title.
const QString start_title = QStringLiteral("Color System Transformation");
const QString result_title = QStringLiteral("Result");

// Object names of the start window's three value fields, in component order; the result window
// shows the source values in labels with these names and the target values in K2, L2 and M2.
constexpr const char* field_names[3] = {"K1", "L1", "M1"};

// The radio button of a system: 'O' in the "Original System" row, 'T' in the "Target System" row.
QRadioButton* radio(QWidget& window, char row, int system)
{
    // For example row 'O' and system 5 give the name "selectionO_5".
    const QByteArray name = QStringLiteral("selection%1_%2").arg(row).arg(system).toLatin1();
    return find_named<QRadioButton>(window, name.constData());
}

void choose(QWidget& window, int source, int target)
{
    // A button that is not found is skipped instead of dereferenced, so a missing name shows up as
    // a failed expectation later rather than a crash.
    for (QRadioButton* button : {radio(window, 'O', source), radio(window, 'T', target)}) {
        if (button != nullptr) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
}

// Clears each field before typing, because the start window may be prefilled and keyClicks would
// otherwise append to that text.
void type(QWidget& window, const char* first, const char* second, const char* third)
{
    const char* texts[] = {first, second, third};
    for (int n = 0; n < 3; ++n) {
        if (auto* field = find_named<QLineEdit>(window, field_names[n])) {
            field->clear();
            QTest::keyClicks(field, QString::fromUtf8(texts[n]));
        }
    }
}

// The six value texts of the result window: source then target.
QStringList shown_values(QWidget& window)
{
    QStringList values;
    for (const char* name : {"K1", "L1", "M1", "K2", "L2", "M2"}) {
        values << label_text(window, name);
    }
    return values;
}

// Closing the start window through the window manager still leads to a conversion of the initial
// state: RGB (1, 1, 1) becomes CMY (254, 254, 254), which is 255 minus each value, with the sample
// #010101. After QUIT no top-level widget may remain.
TEST(CycleLoop, FirstStartWindowClosedAtOnceConvertsTheInitialState)
{
    app::ProgramState state;
    ScriptedUser user;
    QStringList values;
    QStringList headings;
    QString hex;
    user.then(start_title, [](QWidget& w) { test_support::close_by_window_manager(w); });
    user.then(result_title, [&](QWidget& w) {
        values = shown_values(w);
        headings = {label_text(w, "original_heading"), label_text(w, "target_heading")};
        hex = label_text(w, "sample_color");
        click(w, "quit");
    });
    app::run_cycles(state);
    ASSERT_TRUE(user.failure().empty()) << user.failure();
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(values, QStringList({"1.00", "1.00", "1.00", "254.00", "254.00", "254.00"}));
    EXPECT_EQ(headings, QStringList({"Original System = RGB", "Target System = CMY"}));
    EXPECT_EQ(hex, QStringLiteral("#010101"));
    EXPECT_EQ(state.RetryFlag, 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "every window destroyed";
}

// Lab (5) to XYZ (3) with (50, 20, -30); after RETRY the new start window must have both systems
// checked. Once OK is clicked its fields must hold the values with one decimal ("50.0"), where the
// result window showed two ("50.00").
TEST(CycleLoop, RetryStartsAFreshWindowFromTheState)
{
    app::ProgramState state;
    ScriptedUser user;
    QStringList first_values;
    bool lab_preselected = false;
    bool xyz_preselected = false;
    QStringList prefill;
    int windows_open = 0;
    user.then(start_title, [](QWidget& w) {
        choose(w, 5, 3);
        click(w, "ok");
        type(w, "50", "20", "-30");
        click(w, "run");
    });
    user.then(result_title, [&](QWidget& w) {
        first_values = shown_values(w);
        click(w, "retry");
    });
    user.then(start_title, [&](QWidget& w) {
        // Counted before anything else happens in this window, so a result window still alive
        // after RETRY would make the count 2.
        windows_open = static_cast<int>(QApplication::topLevelWidgets().size());
        const QRadioButton* lab = radio(w, 'O', 5);
        const QRadioButton* xyz = radio(w, 'T', 3);
        lab_preselected = lab != nullptr && lab->isChecked();
        xyz_preselected = xyz != nullptr && xyz->isChecked();
        click(w, "ok");
        for (const char* name : field_names) {
            if (const auto* field = find_named<QLineEdit>(w, name)) {
                prefill << field->text();
            }
        }
        test_support::close_by_window_manager(w);
    });
    // The result window closed by the window manager ends the program as QUIT does.
    user.then(result_title, [](QWidget& w) { test_support::close_by_window_manager(w); });
    app::run_cycles(state);
    ASSERT_TRUE(user.failure().empty()) << user.failure();
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(first_values.mid(0, 3), QStringList({"50.00", "20.00", "-30.00"}));
    EXPECT_EQ(windows_open, 1) << "the result window is gone before the start window opens";
    EXPECT_TRUE(lab_preselected);
    EXPECT_TRUE(xyz_preselected);
    EXPECT_EQ(prefill, QStringList({"50.0", "20.0", "-30.0"}));
    EXPECT_EQ(state.RetryFlag, 0);
}

// 300 is outside RGB's 0 to 255, so RUN shows an error box; closing the start window afterwards
// must still convert the value as typed, which is checked on the source values only.
TEST(CycleLoop, ValueThatFailedTheRangeTestIsConvertedAfterAClose)
{
    app::ProgramState state;
    ScriptedUser user;
    QStringList values;
    user.then(start_title, [](QWidget& w) {
        click(w, "ok");
        type(w, "300", "0", "0");
        click(w, "run");  // returns when the box below has been dismissed
        test_support::close_by_window_manager(w);
    });
    user.then(QStringLiteral("Error"), [](QWidget& box) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok),
                          Qt::LeftButton);
    });
    user.then(result_title, [&](QWidget& w) {
        values = shown_values(w);
        click(w, "quit");
    });
    app::run_cycles(state);
    ASSERT_TRUE(user.failure().empty()) << user.failure();
    EXPECT_EQ(values.mid(0, 3), QStringList({"300.00", "0.00", "0.00"}));
}

}  // namespace
}  // namespace tintora
