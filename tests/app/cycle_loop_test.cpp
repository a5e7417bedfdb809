#include "app/cycle_loop.hpp"

#include "tests/support/scripted_user.hpp"
#include "tests/support/window_driver.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using test_support::label_texts;
using test_support::ScriptedUser;
using test_support::str;

const QString start_title = QStringLiteral("Color System Transformation");
const QString result_title = QStringLiteral("Result");

template <class Widget>
Widget& nth(QWidget& window, int index)
{
    return *window.findChildren<Widget*>(Qt::FindDirectChildrenOnly).at(index);
}

void click_button(QWidget& window, const char* text)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String(text)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text;
}

// Radio buttons 0 to 6 are the source systems, 7 to 13 the targets.
void choose(QWidget& window, int source, int target)
{
    QTest::mouseClick(&nth<QRadioButton>(window, source - 1), Qt::LeftButton);
    QTest::mouseClick(&nth<QRadioButton>(window, 7 + target - 1), Qt::LeftButton);
}

void type(QWidget& window, const char* first, const char* second, const char* third)
{
    const char* texts[] = {first, second, third};
    for (int n = 0; n < 3; ++n) {
        QLineEdit& field = nth<QLineEdit>(window, n);
        field.clear();
        QTest::keyClicks(&field, QString::fromUtf8(texts[n]));
    }
}

// The six value texts of the result window: source then target.
QStringList shown_values(QWidget& window)
{
    const QStringList texts = label_texts(window);
    return {texts[3], texts[5], texts[7], texts[10], texts[12], texts[14]};
}

TEST(CycleLoop, FirstStartWindowClosedAtOnceConvertsTheInitialState)
{
    app::ProgramState state;
    ScriptedUser user;
    QStringList values;
    QStringList all_texts;
    user.then(start_title, [](QWidget& w) { test_support::close_by_window_manager(w); });
    user.then(result_title, [&](QWidget& w) {
        values = shown_values(w);
        all_texts = label_texts(w);
        click_button(w, "QUIT");
    });
    app::run_cycles(state);
    ASSERT_TRUE(user.failure().empty()) << user.failure();
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(values, QStringList({"1.00", "1.00", "1.00", "254.00", "254.00", "254.00"}));
    EXPECT_TRUE(all_texts.contains(QStringLiteral("Original System = RGB")));
    EXPECT_TRUE(all_texts.contains(QStringLiteral("Target System = CMY")));
    EXPECT_TRUE(all_texts.contains(QStringLiteral("#010101")));
    EXPECT_EQ(state.RetryFlag, 0);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty()) << "every window destroyed";
}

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
        click_button(w, "OK ?");
        type(w, "50", "20", "-30");
        click_button(w, "RUN");
    });
    user.then(result_title, [&](QWidget& w) {
        first_values = shown_values(w);
        click_button(w, "ReTry");
    });
    user.then(start_title, [&](QWidget& w) {
        windows_open = static_cast<int>(QApplication::topLevelWidgets().size());
        lab_preselected = nth<QRadioButton>(w, 5 - 1).isChecked();
        xyz_preselected = nth<QRadioButton>(w, 7 + 3 - 1).isChecked();
        click_button(w, "OK ?");
        for (int n = 0; n < 3; ++n) {
            prefill << nth<QLineEdit>(w, n).text();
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

TEST(CycleLoop, ValueThatFailedTheRangeTestIsConvertedAfterAClose)
{
    app::ProgramState state;
    ScriptedUser user;
    QStringList values;
    user.then(start_title, [](QWidget& w) {
        click_button(w, "OK ?");
        type(w, "300", "0", "0");
        click_button(w, "RUN");  // returns when the box below has been dismissed
        test_support::close_by_window_manager(w);
    });
    user.then(QStringLiteral("Error"), [](QWidget& box) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(&box)->button(QMessageBox::Ok),
                          Qt::LeftButton);
    });
    user.then(result_title, [&](QWidget& w) {
        values = shown_values(w);
        click_button(w, "QUIT");
    });
    app::run_cycles(state);
    ASSERT_TRUE(user.failure().empty()) << user.failure();
    EXPECT_EQ(values.mid(0, 3), QStringList({"300.00", "0.00", "0.00"}));
}

}  // namespace
