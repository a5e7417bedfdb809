#pragma once

#include "tests/support/window_driver.hpp"

#include <QAbstractButton>
#include <QColor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace tintora::test_support {

enum class Kind { label, radio, button, field, canvas };

// One widget as the window's table gives it, found by its object name. `chars` is 0 where no
// width is given; a canvas has neither text nor font.
struct ExpectedWidget {
    const char* name;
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
    case Kind::radio:
    case Kind::canvas: break;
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
    case Kind::canvas: return widget.metaObject() == &QWidget::staticMetaObject;
    }
    return false;
}

// Checks one widget against its row: kind, text, place, width in characters of its own font
// (a minimum for a label, which grows to hold a longer text), font and colours.
inline void expect_widget(QWidget& widget, const ExpectedWidget& row)
{
    SCOPED_TRACE(testing::Message() << "widget " << row.name << " \"" << row.text << "\" at ("
                                    << row.x << ", " << row.y << ")");
    ASSERT_TRUE(is_kind(widget, row.kind)) << widget.metaObject()->className();
    EXPECT_EQ(widget.pos(), QPoint(row.x, row.y));
    // Colours come from the application's palettes, shared by every widget of every cycle.
    EXPECT_FALSE(widget.testAttribute(Qt::WA_SetPalette)) << "a palette of its own";
    if (row.kind == Kind::canvas) {
        EXPECT_EQ(widget.focusPolicy(), Qt::NoFocus) << "no focus ring";
        return;
    }
    EXPECT_EQ(text_of(widget).toStdString(), row.text);

    const QFont font = widget.font();
    EXPECT_EQ(font.family().toStdString(), "Times New Roman");
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSize(), row.points);
    EXPECT_EQ(font.underline(), row.underline);

    if (row.chars > 0) {
        const QFontMetrics metrics(font);
        const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
        const int stated = row.chars * zero;
        const int text = row.kind == Kind::label ? metrics.horizontalAdvance(text_of(widget)) : 0;
        const Padding allowed = padding_of(row.kind);
        EXPECT_GE(widget.width() - stated, allowed.least)
            << "width " << widget.width() << ", '0' is " << zero;
        EXPECT_LE(widget.width() - std::max(stated, text), allowed.most)
            << "width " << widget.width() << ", '0' is " << zero << ", text " << text;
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
    case Kind::canvas: break;
    }
}

// Checks a window's widgets against its table: every row's widget, and the order in which the
// window created them (which is also the order in which they stack).
inline void expect_widgets(const QWidget& window, std::span<const ExpectedWidget> table)
{
    EXPECT_FALSE(window.testAttribute(Qt::WA_SetPalette)) << "the window has a palette of its own";
    QStringList expected_order;
    for (const ExpectedWidget& row : table) {
        expected_order << QLatin1String(row.name);
        expect_widget(named(window, row.name), row);
    }
    QStringList order;
    for (QWidget* child : children_in_order(window)) {
        order << child->objectName();
    }
    EXPECT_EQ(order, expected_order);
}

// Where a label's text lies inside the window: its bounding box as QFontMetrics gives it, drawn
// from the left of the label's contents, its baseline one ascent below their top.
inline QRect text_box(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const QRect contents = label.contentsRect();
    const QRect line(0, -metrics.ascent(), metrics.horizontalAdvance(label.text()),
                     metrics.height());
    return metrics.boundingRect(label.text())
        .united(line)
        .translated(label.mapTo(label.window(), contents.topLeft()) + QPoint(0, metrics.ascent()));
}

// Checks that a label shows its whole text: the text's box lies inside the label's contents, and
// no widget created after the label (so stacked above it) paints over that box. A label cut
// where the window or its row ends instead must reach that edge and carry its whole text in its
// tooltip, and in its accessible name if it has its own.
inline void expect_whole_text(const QLabel& label)
{
    SCOPED_TRACE(testing::Message() << "label " << str(label.objectName()) << " \""
                                    << str(label.text().left(40)) << "\"");
    const QWidget& window = *label.window();
    ASSERT_TRUE(label.alignment() & Qt::AlignTop) << "the text box assumes the top line";
    const QRect box = text_box(label);
    const QRect contents(label.mapTo(&window, label.contentsRect().topLeft()),
                         label.contentsRect().size());
    EXPECT_TRUE(contents.top() <= box.top() && box.bottom() <= contents.bottom())
        << "rows " << box.top() << " to " << box.bottom() << " in " << contents.top() << " to "
        << contents.bottom();
    EXPECT_LE(contents.left(), box.left());

    // Widgets created after the label stack above it: one that overlaps the text may paint
    // nothing there. The right edge of its room: the window's, or where the next widget that is
    // not a label begins on its rows.
    QWidget& shown_window = const_cast<QWidget&>(window);
    const QRect visible = box & label.geometry();
    int edge = window.width();
    const QList<QWidget*> siblings = children_in_order(window);
    const auto self = siblings.indexOf(const_cast<QLabel*>(&label));
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        QWidget& other = *siblings[i];
        if (i > self && other.geometry().intersects(visible)) {
            const QImage with = shown_window.grab(visible).toImage();
            other.hide();
            const QImage without = shown_window.grab(visible).toImage();
            other.show();
            EXPECT_EQ(with, without) << str(other.objectName()) << " paints over the text";
        }
        const bool on_its_rows =
            other.y() <= box.bottom() && box.top() <= other.geometry().bottom();
        if (other.x() > label.x() && on_its_rows && qobject_cast<QLabel*>(&other) == nullptr) {
            edge = std::min(edge, other.x());
        }
    }
    if (box.right() > contents.right()) {
        EXPECT_EQ(label.geometry().right() + 1, edge) << "cut before its edge";
        EXPECT_EQ(label.toolTip(), label.text()) << "cut, and the whole text not in its tooltip";
        if (!label.accessibleName().isEmpty()) {
            EXPECT_TRUE(label.accessibleName().endsWith(label.text()));
        }
    }
}

// Checks that no two labels' texts overlap where they show: a label grown over a neighbour's
// place must end before the neighbour's text begins.
inline void expect_no_text_overlaps(const QList<QLabel*>& labels)
{
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QRect shown = text_box(*labels[i]) & labels[i]->geometry();
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(shown.intersects(text_box(*labels[j]) & labels[j]->geometry()))
                << str(labels[i]->objectName()) << " and " << str(labels[j]->objectName());
        }
    }
}

// The colour the window shows at a point of one of its widgets (in the widget's coordinates).
inline QColor shown_at(const QImage& window_image, const QWidget& widget, QPoint at)
{
    return window_image.pixelColor(widget.mapTo(widget.window(), at));
}

// Whether a colour appears exactly on some pixel of the widget, as the window shows it.
inline bool shows_colour(const QImage& window_image, const QWidget& widget, const QColor& colour)
{
    const QRect area(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (window_image.pixelColor(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace tintora::test_support
