#include "windows/tk_look.hpp"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace windows::tk {
namespace {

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
    widget->setAccessibleName(accessible_name);
    return widget;
}

QPushButton* button(QWidget& parent, const QString& text, QPoint pos)
{
    auto* widget = new QPushButton(text, &parent);
    widget->setFont(font());
    place(*widget, pos, width_of(*widget, button_chars, button_inset),
          widget->fontMetrics().height() + 2 * button_inset_y);
    return widget;
}

QLineEdit* field(QWidget& parent, const QString& text, int chars, QPoint pos,
                 const QString& accessible_name)
{
    auto* widget = new QLineEdit(text, &parent);
    widget->setFont(font());
    widget->setAccessibleName(accessible_name);
    place(*widget, pos, width_of(*widget, chars, field_inset), widget->sizeHint().height());
    return widget;
}

QRadioButton* radio(QWidget& parent, const QString& text, QPoint pos)
{
    auto* widget = new QRadioButton(text, &parent);
    widget->setFont(font());
    const QSize size = widget->sizeHint();
    place(*widget, pos, size.width(), size.height());
    return widget;
}

void top_level(QWidget& window, const QString& title, QSize size, QPoint frame_top_left)
{
    window.setWindowTitle(title);
    window.resize(size);
    window.move(frame_top_left);
}

}  // namespace windows::tk
