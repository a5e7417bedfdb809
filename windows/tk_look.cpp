#include "windows/tk_look.hpp"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <limits>

namespace windows::tk {
namespace {

void set_colours(QWidget& widget, QPalette::ColorRole foreground_role, const char* foreground,
                 QPalette::ColorRole background_role, const char* background)
{
    QPalette palette = widget.palette();
    palette.setColor(foreground_role, colour(foreground));
    palette.setColor(background_role, colour(background));
    widget.setPalette(palette);
}

void place(QWidget& widget, QPoint pos, int width, int height)
{
    widget.setGeometry(pos.x(), pos.y(), width, height);
}

}  // namespace

QString text_of(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor colour(const char* hex)
{
    return QColor::fromString(QLatin1StringView(hex));
}

QFont font(int points, bool underline)
{
    QFont f(QStringLiteral("Times New Roman"), points, QFont::Bold);
    f.setUnderline(underline);
    return f;
}

int char_width(const QWidget& widget)
{
    return widget.fontMetrics().horizontalAdvance(QLatin1Char('0'));
}

int width_of(const QWidget& widget, int chars, int inset)
{
    return chars * char_width(widget) + 2 * inset;
}

QLabel* label(QWidget& parent, const QString& text, int chars, QPoint pos, int points,
              bool underline)
{
    auto* widget = new QLabel(text, &parent);
    widget->setFont(font(points, underline));  // font first: the width is counted in it
    widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Tk draws the text from the inset on and cuts it only at the widget's edge.
    widget->setContentsMargins(label_inset, label_inset, 0, label_inset);
    widget->setAutoFillBackground(true);
    set_colours(*widget, QPalette::WindowText, text_foreground, QPalette::Window,
                window_background);
    place(*widget, pos, width_of(*widget, chars, label_inset),
          widget->fontMetrics().height() + 2 * label_inset);
    return widget;
}

QLabel* value_label(QWidget& parent, const QString& text, int chars, QPoint pos,
                    const QString& accessible_name)
{
    QLabel* widget = label(parent, text, chars, pos);
    widget->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    widget->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it, so the keyboard can copy it
    // A label with a name of its own no longer offers its text to a screen reader: the name
    // carries the value too.
    widget->setAccessibleName(accessible_name + QStringLiteral(": ") + text);
    return widget;
}

QPushButton* button(QWidget& parent, const QString& text, QPoint pos)
{
    auto* widget = new QPushButton(text, &parent);
    widget->setFont(font());
    set_colours(*widget, QPalette::ButtonText, button_foreground, QPalette::Button,
                button_background);
    place(*widget, pos, width_of(*widget, button_chars, button_inset),
          widget->fontMetrics().height() + 2 * button_inset_y);
    return widget;
}

QLineEdit* field(QWidget& parent, const QString& text, int chars, QPoint pos,
                 const QString& accessible_name)
{
    auto* widget = new QLineEdit(text, &parent);
    widget->setFont(font());
    set_colours(*widget, QPalette::Text, text_foreground, QPalette::Base, field_background);
    // Qt would cut a typed or pasted text at 32,767 characters without a sign; the parser reads
    // a number of any length, so the field holds all of it.
    widget->setMaxLength(std::numeric_limits<int>::max());
    widget->setAccessibleName(accessible_name);
    place(*widget, pos, width_of(*widget, chars, field_inset), widget->sizeHint().height());
    return widget;
}

QRadioButton* radio(QWidget& parent, const QString& text, QPoint pos)
{
    auto* widget = new QRadioButton(text, &parent);
    widget->setFont(font());
    widget->setAutoFillBackground(true);
    // A button paints its background in the Button role and its text, for a radio button,
    // in WindowText; give both pairs of roles the label colours.
    set_colours(*widget, QPalette::WindowText, text_foreground, QPalette::Window,
                window_background);
    set_colours(*widget, QPalette::ButtonText, text_foreground, QPalette::Button,
                window_background);
    const QSize size = widget->sizeHint();
    place(*widget, pos, size.width(), size.height());
    return widget;
}

void top_level(QWidget& window, const QString& title, QSize size, QPoint frame_top_left)
{
    window.setWindowTitle(title);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, colour(window_background));
    window.setPalette(palette);
    window.resize(size);
    window.move(frame_top_left);
}

}  // namespace windows::tk
