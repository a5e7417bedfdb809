// A value pasted into a field is read whole, however long: no silent cut at a length limit.
#include "windows/start_window.hpp"

#include "conversion/number_text.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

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
            EXPECT_EQ(conversion::format_fixed(state.K1, 2), c.shown_k1);
            EXPECT_TRUE(diagnostic.empty()) << diagnostic;
        } else {
            EXPECT_EQ(state.K1, 1.0) << "nothing stored from the refused field";
            EXPECT_FALSE(state.K1_last.has_value());
            EXPECT_NE(diagnostic.find("is not a number"), std::string::npos);
        }
        delete window.data();
    }
}

}  // namespace
