#pragma once


#include <QAbstractButton>
#include <QColor>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string_view>

namespace test_support {

enum class Kind { label, radio, button, field };

// One widget as the window's table gives it. `chars` is 0 where no width is given.
struct ExpectedWidget {
    Kind kind;
    std::string_view text;
    int x;
    int y;
    int chars;
    int points;
    bool underline;
};

// Padding a widget may add to its width in characters, per side and together: a label's few
// pixels of border, an entry's frame, a button's border and padx.
struct Padding {
    int least;
    int most;
};

inline Padding padding_of(Kind kind)
{
    switch (kind) {
    case Kind::label: return {0, 6};
    case Kind::field: return {4, 12};
    case Kind::button: return {20, 32};
    case Kind::radio: break;
    }
    return {0, 0};
}

inline QString text_of(QWidget& widget)
{
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (auto* field = qobject_cast<QLineEdit*>(&widget)) {
        return field->text();
    }
    return {};
}

inline bool is_kind(QWidget& widget, Kind kind)
{
    switch (kind) {
    case Kind::label: return qobject_cast<QLabel*>(&widget) != nullptr;
    case Kind::radio: return qobject_cast<QRadioButton*>(&widget) != nullptr;
    case Kind::button: return qobject_cast<QPushButton*>(&widget) != nullptr;
    case Kind::field: return qobject_cast<QLineEdit*>(&widget) != nullptr;
    }
    return false;
}

// Checks one widget against its row: kind, text, place, width in characters of its own font,
// font and colours.
inline void expect_widget(QWidget& widget, const ExpectedWidget& row)
{
    SCOPED_TRACE(testing::Message() << "widget \"" << row.text << "\" at (" << row.x << ", "
                                    << row.y << ")");
    ASSERT_TRUE(is_kind(widget, row.kind)) << widget.metaObject()->className();
    EXPECT_EQ(text_of(widget).toStdString(), row.text);
    EXPECT_EQ(widget.pos(), QPoint(row.x, row.y));
    // Colours come from the application's palettes, shared by every widget of every cycle.
    EXPECT_FALSE(widget.testAttribute(Qt::WA_SetPalette)) << "a palette of its own";

    const QFont font = widget.font();
    EXPECT_EQ(font.family().toStdString(), "Times New Roman");
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSize(), row.points);
    EXPECT_EQ(font.underline(), row.underline);

    if (row.chars > 0) {
        const int zero = QFontMetrics(font).horizontalAdvance(QLatin1Char('0'));
        const int padding = widget.width() - row.chars * zero;
        const Padding allowed = padding_of(row.kind);
        EXPECT_GE(padding, allowed.least) << "width " << widget.width() << ", '0' is " << zero;
        EXPECT_LE(padding, allowed.most) << "width " << widget.width() << ", '0' is " << zero;
    }

    const QPalette& palette = widget.palette();
    const auto colour = [](const char* hex) { return QColor::fromString(QLatin1StringView(hex)); };
    switch (row.kind) {
    case Kind::label:
        EXPECT_TRUE(qobject_cast<QLabel*>(&widget)->alignment() & Qt::AlignLeft);
        [[fallthrough]];
    case Kind::radio:
        // Neither paints a background of its own: the window's shows through.
        EXPECT_EQ(palette.color(QPalette::WindowText), colour("#0738db"));
        EXPECT_EQ(palette.color(QPalette::Window), colour("#dafaee"));
        EXPECT_FALSE(widget.autoFillBackground());
        break;
    case Kind::button:
        EXPECT_EQ(palette.color(QPalette::ButtonText), colour("#ff0335"));
        EXPECT_EQ(palette.color(QPalette::Button), colour("#8cffa5"));
        break;
    case Kind::field:
        EXPECT_EQ(palette.color(QPalette::Text), colour("#0738db"));
        EXPECT_EQ(palette.color(QPalette::Base), colour("#ffcccc"));
        break;
    }
}

}  // namespace test_support
