// A value pasted into a field is read whole up to 100,000 characters, and refused whole beyond:
// never silently cut.
#include "windows/start_window.hpp"

#include "text/number_text.hpp"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace tintora {
namespace {

struct PastedCase {
    const char* what;
    std::string text;      // pasted into the first field; the others hold 0
    bool converted;        // RUN takes it and closes the window
    const char* shown_k1;  // the first value as the result window shows it
};

QPushButton* button(QWidget& window, const char* text)
{
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (b->text() == QLatin1String(text)) {
            return b;
        }
    }
    return nullptr;
}

TEST(PastedText, IsReadWholeOrRefusedWhole)
{
    const PastedCase cases[] = {
        // 0.000...0001e40000 with 40,000 zeros is 0.1; cut at 32,767 characters it reads 0.
        {"a long number", "0." + std::string(40'000, '0') + "1e40000", true, "0.10"},
        // A number, then blanks, then a letter far beyond 32,767 characters: not a number.
        {"a long non-number", "5" + std::string(99'998, ' ') + "x", false, nullptr},
    };
    for (const PastedCase& c : cases) {
        SCOPED_TRACE(c.what);
        app::ProgramState state;
        QPointer<windows::StartWindow> window = new windows::StartWindow(state);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QTest::mouseClick(button(*window, "OK ?"), Qt::LeftButton);
        const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 3);

        QApplication::clipboard()->setText(QString::fromStdString(c.text));
        fields[0]->setFocus();
        QTest::keyClick(fields[0], Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(fields[0]->text().size(), static_cast<qsizetype>(c.text.size()));
        QTest::keyClicks(fields[1], QStringLiteral("0"));
        QTest::keyClicks(fields[2], QStringLiteral("0"));

        testing::internal::CaptureStderr();
        QTest::mouseClick(button(*window, "RUN"), Qt::LeftButton);
        const std::string diagnostic = testing::internal::GetCapturedStderr();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(window.isNull(), c.converted);
        if (c.converted) {
            EXPECT_EQ(state.K1, 0.1);
            EXPECT_EQ(text::format_fixed(state.K1, 2), c.shown_k1);
            EXPECT_TRUE(diagnostic.empty()) << diagnostic;
        } else {
            EXPECT_EQ(state.K1, 1.0) << "nothing stored from the refused field";
            EXPECT_FALSE(state.K1_last.has_value());
            EXPECT_NE(diagnostic.find("is not a number"), std::string::npos);
        }
        delete window.data();
    }
}

// A field's text for a failure message: whole if short, else its length and its ends.
std::string brief(const QString& text)
{
    if (text.size() <= 20) {
        return text.toStdString();
    }
    return std::to_string(text.size()) + " characters, " + text.first(8).toStdString() + "..." +
           text.last(8).toStdString();
}

// The ways a text of many characters reaches a field at once: as a user puts it there, and as an
// assistive tool sets it through the field's accessible text.
enum class Way { paste_key, menu_paste, drop, input_method, accessible_insert };

struct WayCase {
    const char* what;
    Way way;
    bool keeps_cursor;  // a drop puts the cursor where the text was dropped
};

void insert_by(QLineEdit& field, Way way, const QString& text)
{
    switch (way) {
    case Way::paste_key:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::menu_paste: {
        QApplication::clipboard()->setText(text);
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](QAction* a) {
            return a->text().startsWith(QLatin1String("&Paste"));
        });
        ASSERT_NE(paste, actions.end());
        (*paste)->trigger();
        break;
    }
    case Way::drop: {
        QMimeData data;
        data.setText(text);
        // Qt delivers a drop only where a drag has entered.
        QDragEnterEvent enter(QPoint(1, field.height() / 2), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&field, &enter);
        QDropEvent drop(QPointF(1, field.height() / 2.0), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(&field, &drop);
        break;
    }
    case Way::input_method: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(&field, &commit);
        break;
    }
    case Way::accessible_insert: {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&field);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->editableTextInterface(), nullptr);
        accessible->editableTextInterface()->insertText(field.cursorPosition(), text);
        QCoreApplication::processEvents();  // a text too long is put back after the call
        break;
    }
    }
}

class FieldLimit : public testing::Test {
protected:
    void SetUp() override
    {
        window = new windows::StartWindow(state);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QTest::mouseClick(button(*window, "OK ?"), Qt::LeftButton);
        const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 3);
        field = fields[0];  // R
        field->setFocus();
    }
    void TearDown() override { delete window.data(); }

    // What the field writes on standard error while `edit` runs.
    template <class Edit> std::string diagnostic_of(Edit edit)
    {
        testing::internal::CaptureStderr();
        edit();
        return testing::internal::GetCapturedStderr();
    }

    // The field says why it refused, in its tooltip and its description, and one line on
    // standard error says so too.
    void expect_refusal_said(const std::string& diagnostic)
    {
        const QString note = field->toolTip();
        EXPECT_TRUE(note.contains(QLatin1String("longer than 100,000 characters")))
            << note.toStdString();
        EXPECT_TRUE(note.contains(QLatin1String("keeps its text"))) << note.toStdString();
        EXPECT_EQ(field->accessibleDescription(), note);
        EXPECT_EQ(diagnostic.rfind("tintora: the R value ", 0), 0u) << diagnostic;
        EXPECT_NE(diagnostic.find("longer than 100,000 characters"), std::string::npos)
            << diagnostic;
        EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '\n'), 1) << diagnostic;
    }

    app::ProgramState state;
    QPointer<windows::StartWindow> window;
    QLineEdit* field = nullptr;
};

// A text that would make the field longer than 100,000 characters is refused whole, however it
// comes; one that makes it exactly 100,000 long is taken, and clears the note.
TEST_F(FieldLimit, ALongerTextIsRefusedWholeHoweverItComes)
{
    const WayCase ways[] = {
        {"the paste key", Way::paste_key, true},
        {"the context menu's Paste", Way::menu_paste, true},
        {"a drop", Way::drop, false},
        {"an input method", Way::input_method, true},
    };
    for (const WayCase& c : ways) {
        SCOPED_TRACE(c.what);
        field->setText(QStringLiteral("12.5"));
        field->setCursorPosition(2);

        // 4 + 99,997 = 100,001 characters.
        const std::string refused =
            diagnostic_of([&] { insert_by(*field, c.way, QString(99'997, QLatin1Char('9'))); });
        EXPECT_EQ(brief(field->text()), "12.5");
        if (c.keeps_cursor) {
            EXPECT_EQ(field->cursorPosition(), 2);
        }
        expect_refusal_said(refused);

        // 4 + 99,996 = 100,000 characters: taken whole.
        field->setCursorPosition(2);
        const std::string taken =
            diagnostic_of([&] { insert_by(*field, c.way, QString(99'996, QLatin1Char('9'))); });
        EXPECT_EQ(field->text().size(), 100'000);
        EXPECT_EQ(field->text().count(QLatin1Char('9')), 99'996);
        EXPECT_TRUE(taken.empty()) << taken;
        EXPECT_TRUE(field->toolTip().isEmpty()) << "the next edit clears the note";
        EXPECT_TRUE(field->accessibleDescription().isEmpty());
    }
}

// The selected text that a paste replaces does not count; the selection stays when the paste is
// refused.
TEST_F(FieldLimit, APasteOverASelectionCountsWhatStays)
{
    field->setText(QStringLiteral("12.5"));
    field->setSelection(1, 2);  // "2."
    // 2 + 99,999 = 100,001 characters: refused, "2." still selected.
    const std::string refused = diagnostic_of(
        [&] { insert_by(*field, Way::paste_key, QString(99'999, QLatin1Char('0'))); });
    EXPECT_EQ(brief(field->text()), "12.5");
    EXPECT_EQ(brief(field->selectedText()), "2.");
    expect_refusal_said(refused);
    // 2 + 99,998 = 100,000 characters: taken.
    insert_by(*field, Way::paste_key, QString(99'998, QLatin1Char('0')));
    EXPECT_EQ(field->text().size(), 100'000);
    EXPECT_TRUE(field->text().startsWith(QLatin1String("10")));
    EXPECT_TRUE(field->text().endsWith(QLatin1String("05")));
}

// A full field takes no more typing: the key is refused and the field says why; deleting a
// character is an edit like any other and clears the note.
TEST_F(FieldLimit, AFullFieldRefusesAKey)
{
    const QString full = QStringLiteral("1.") + QString(99'998, QLatin1Char('5'));
    insert_by(*field, Way::paste_key, full);
    ASSERT_TRUE(field->text() == full) << brief(field->text());
    const std::string refused = diagnostic_of([&] { QTest::keyClick(field, Qt::Key_7); });
    EXPECT_TRUE(field->text() == full) << brief(field->text());
    expect_refusal_said(refused);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text().size(), 99'999);
    EXPECT_TRUE(field->toolTip().isEmpty());
    QTest::keyClick(field, Qt::Key_7);
    EXPECT_EQ(field->text().size(), 100'000);
}

// A character outside the Basic Multilingual Plane, as QString holds it: two UTF-16 units.
const QString emoji = QString::fromUcs4(U"\U0001F600");  // GRINNING FACE

struct CharacterCase {
    const char* what;
    QString held;      // the field's text before
    QString inserted;  // then inserted before it
    bool taken;        // else refused whole
};

// The limit counts characters (Unicode code points), not the UTF-16 units a QString holds: an
// emoji is one character, so 100,000 of them fit, and 100,001 do not, however they come. Where
// the units outnumber what Qt lets into the field, Qt cuts the insertion, inside an emoji even,
// before the field sees it: what it cuts is still too long, and refused whole.
TEST_F(FieldLimit, CountsCharactersNotUtf16Units)
{
    const QString digits = QString(99'999, QLatin1Char('9'));
    const CharacterCase cases[] = {
        {"99,999 digits and an emoji", QString(), digits + emoji, true},
        {"50,001 emoji", QString(), emoji.repeated(50'001), true},
        {"100,000 emoji, 200,000 units", QString(), emoji.repeated(100'000), true},
        {"100,000 emoji and a digit", QString(), emoji.repeated(100'000) + QLatin1Char('1'), false},
        {"99,999 digits and two emoji", QString(), digits + emoji + emoji, false},
        {"1,000 emoji before 99,000", emoji.repeated(99'000), emoji.repeated(1'000), true},
        {"1,001 emoji before 99,000, cut inside the last", emoji.repeated(99'000),
         emoji.repeated(1'001), false},
        {"an emoji before 99,999 digits", digits, emoji, true},
        {"an emoji before 100,000 digits", digits + QLatin1Char('9'), emoji, false},
    };
    const std::pair<Way, const char*> ways[] = {
        {Way::paste_key, "the paste key"},
        {Way::menu_paste, "the context menu's Paste"},
        {Way::drop, "a drop"},
        {Way::input_method, "an input method"},
        {Way::accessible_insert, "the accessible text"},
    };
    for (const CharacterCase& c : cases) {
        for (const auto& [way, way_name] : ways) {
            SCOPED_TRACE(std::string(c.what) + ", by " + way_name);
            field->setText(c.held);
            field->setCursorPosition(0);    // where a drop at the field's left edge puts it too,
            QApplication::processEvents();  // once the field shows its start again
            const std::string diagnostic =
                diagnostic_of([&] { insert_by(*field, way, c.inserted); });
            if (c.taken) {
                EXPECT_TRUE(field->text() == c.inserted + c.held) << brief(field->text());
                EXPECT_TRUE(diagnostic.empty()) << diagnostic;
            } else {
                EXPECT_TRUE(field->text() == c.held) << brief(field->text());
                expect_refusal_said(diagnostic);
            }
        }
    }
}

// A screen reader or an on-screen keyboard sets the field's text whole, through its accessible
// text; Qt takes such a text as it is, up to the maximum length. A longer one is put back too.
TEST_F(FieldLimit, AnAssistiveToolCannotSetALongerText)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    QAccessibleEditableTextInterface* text = accessible->editableTextInterface();
    ASSERT_NE(text, nullptr);
    field->setText(QStringLiteral("12.5"));

    const std::string replaced = diagnostic_of([&] {
        text->replaceText(0, 4, QString(100'001, QLatin1Char('1')));
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(brief(field->text()), "12.5");
    expect_refusal_said(replaced);

    QTest::keyClick(field, Qt::Key_0);  // "12.50", and the note is gone
    ASSERT_TRUE(field->toolTip().isEmpty());
    const std::string inserted = diagnostic_of([&] {
        text->insertText(2, QString(99'996, QLatin1Char('1')));  // 100,001 characters
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(brief(field->text()), "12.50");
    expect_refusal_said(inserted);

    text->insertText(2, QString(99'995, QLatin1Char('1')));  // 100,000 characters: taken
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text().size(), 100'000);
    EXPECT_EQ(field->text().count(QLatin1Char('1')), 99'996);
}

// The note of a refusal holds only while the field keeps the text it kept then: whatever changes
// the text to one the field takes clears it, a key as well as a text an assistive tool sets whole
// (as Orca's SetTextContents does), a program's setText() or an empty text. Putting the text back
// after a refusal is no such change.
TEST_F(FieldLimit, TheNoteGoesWhenTheTextChangesToOneTaken)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(accessible, nullptr);
    QAccessibleEditableTextInterface* text = accessible->editableTextInterface();
    ASSERT_NE(text, nullptr);
    const auto set_whole = [&](const QString& contents) {
        text->replaceText(0, accessible->textInterface()->characterCount(), contents);
        QCoreApplication::processEvents();  // a text too long is put back after the call
    };
    struct Change {
        const char* what;
        std::function<void()> change;
        const char* text;  // the field's text after it
    };
    const Change changes[] = {
        {"a key", [&] { QTest::keyClick(field, Qt::Key_0); }, "12.50"},
        {"a text set whole", [&] { set_whole(QStringLiteral("42")); }, "42"},
        {"an empty text set whole", [&] { set_whole(QString()); }, ""},
        {"a text inserted", [&] { text->insertText(0, QStringLiteral("-")); }, "-12.5"},
        {"setText()", [&] { field->setText(QStringLiteral("7")); }, "7"},
        {"clear()", [&] { field->clear(); }, ""},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        field->setText(QStringLiteral("12.5"));
        field->setCursorPosition(4);
        const std::string refused =
            diagnostic_of([&] { set_whole(QString(100'001, QLatin1Char('1'))); });
        ASSERT_EQ(brief(field->text()), "12.5");
        expect_refusal_said(refused);  // put back, and still saying why
        c.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(brief(field->text()), c.text);
        EXPECT_TRUE(field->toolTip().isEmpty()) << field->toolTip().toStdString();
        EXPECT_TRUE(field->accessibleDescription().isEmpty())
            << field->accessibleDescription().toStdString();
    }
}

}  // namespace
}  // namespace tintora
