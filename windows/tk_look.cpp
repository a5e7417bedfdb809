#include "windows/tk_look.hpp"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringView>
#include <QValidator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tintora::windows::tk {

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

int line_height(const QFont& font)
{
    // QFontMetrics rounds the descent to the nearest pixel; a descender's ink reaches down to
    // the next whole one.
    const int descent = static_cast<int>(std::ceil(QFontMetricsF(font).descent()));
    return QFontMetrics(font).ascent() + descent;
}

namespace {

void place(QWidget& widget, QPoint pos, int width, int height)
{
    widget.setGeometry(pos.x(), pos.y(), width, height);
}

// Pixels across that a text needs from its pen position on: its advance, or more where the ink
// of its last glyph reaches past the advance.
int text_width(const QFontMetrics& metrics, const QString& text)
{
    const QRect ink = metrics.boundingRect(text);
    return std::max(metrics.horizontalAdvance(text), ink.x() + ink.width());
}

// A label as `label` makes it, its right edge at `right_edge` at the most.
QLabel* new_label(QWidget& parent, const QString& text, int chars, QPoint pos, int points,
                  bool underline, int right_edge)
{
    auto* widget = new QLabel(text, &parent);
    widget->setFont(font(points, underline));  // font first: the width is counted in it
    // West-anchored: the baseline lies one ascent below the inset, so that a label taller than
    // the font's rounded height keeps its text where a Tk label draws it.
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget->setContentsMargins(label_inset, label_inset, label_inset, label_inset);
    // No background of its own: the window's shows through, so that a label grown over a
    // neighbour's place and that neighbour do not paint over each other's text.

    // At least `chars` characters wide; as wide as the whole text, but not past the right edge.
    const int least = width_of(*widget, chars, label_inset);
    const int wanted = text_width(widget->fontMetrics(), text) + 2 * label_inset;
    const int width = std::max(least, std::min(wanted, right_edge - pos.x()));
    place(*widget, pos, width, line_height(widget->font()) + 2 * label_inset);
    if (wanted > width) {
        widget->setToolTip(text);  // cut at its edge: the whole text on demand
    }
    return widget;
}

// The characters (Unicode code points) of `text`: its UTF-16 units, less one for each surrogate
// pair. A lone surrogate, such as a cut inside a pair leaves, counts as one.
qsizetype code_points(QStringView text)
{
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            ++pairs;
            ++i;
        }
    }
    return text.size() - pairs;
}

// Whether a field may hold `text`. A text of no more units than the limit has no more characters
// either, and needs no count: every text of a field that holds digits.
bool within_limit(QStringView text)
{
    return text.size() <= field_max_chars || code_points(text) <= field_max_chars;
}

// Keeps a field's text to field_max_chars characters. As the field's validator it refuses a
// longer text, and the line edit then undoes the whole edit that made it: a key, a paste, a drop
// or an input method's text. A text set whole, as assistive tools set it through the accessible
// text, Qt takes as it is instead (cut at the maximum length); the limit puts back the text the
// field held before. Every text the field can hold is Acceptable, so that Return still acts.
//
// An assistive tool is not told of that refusal by the call's answer: Qt's AT-SPI bridge (Qt 6.4,
// atspiadaptor.cpp) answers SetTextContents, InsertText and the like with true whatever the
// field does, as the accessible text's setters it calls return nothing. It hears the refusal as a
// user does: the text changes back, and the field's description says why.
//
// Whatever changes the text to another that the field takes (a key, a paste, a text an assistive
// tool or the program sets whole, an empty text) calls `changed`; the text put back after a
// refusal is the one the field had, and no change.
class LengthLimit final : public QValidator {
public:
    LengthLimit(QLineEdit& field, std::function<void(QLineEdit&)> refused,
                std::function<void(QLineEdit&)> changed)
        : QValidator(&field), m_field(field), m_refused(std::move(refused)),
          m_changed(std::move(changed)), m_last(field.text())
    {
        connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (within_limit(text)) {
                if (text != m_last) {
                    m_last = text;
                    if (m_changed) {
                        m_changed(m_field);
                    }
                }
                return;
            }
            // After the setter has finished telling about its text, so that the text put back is
            // the last that a screen reader hears of.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!within_limit(m_field.text())) {
                        m_field.setText(m_last);
                    }
                },
                Qt::QueuedConnection);
        });
    }

    State validate(QString& text, int& /*cursor*/) const override
    {
        if (within_limit(text)) {
            return Acceptable;
        }
        if (m_refused) {
            m_refused(m_field);
        }
        return Invalid;
    }

private:
    QLineEdit& m_field;
    std::function<void(QLineEdit&)> m_refused;
    std::function<void(QLineEdit&)> m_changed;
    QString m_last;  // the field's last text within the limit
};

}  // namespace

QLabel* label(QWidget& parent, const QString& text, int chars, QPoint pos, int points,
              bool underline)
{
    // The window has its size already.
    return new_label(parent, text, chars, pos, points, underline, parent.width());
}

QLabel* value_label(QWidget& parent, const QString& text, int chars, QPoint pos,
                    const QString& accessible_name, std::optional<int> right_edge)
{
    QLabel* widget = new_label(parent, text, chars, pos, default_points, false,
                               right_edge.value_or(parent.width()));
    widget->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    widget->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it, so the keyboard can copy it
    // A label with a name of its own no longer offers its text to a screen reader: the name
    // carries the value too, whole even where the label shows only part of it.
    widget->setAccessibleName(accessible_name + QStringLiteral(": ") + text);
    return widget;
}

QPushButton* button(QWidget& parent, const QString& text, QPoint pos)
{
    auto* widget = new QPushButton(text, &parent);
    widget->setFont(font());
    widget->setAutoDefault(true);  // Return presses it when it has the focus, as Space does
    place(*widget, pos, width_of(*widget, button_chars, button_inset),
          widget->fontMetrics().height() + 2 * button_inset_y);
    return widget;
}

QLineEdit* field(QWidget& parent, const QString& text, int chars, QPoint pos,
                 const QString& accessible_name, std::function<void(QLineEdit&)> refused,
                 std::function<void(QLineEdit&)> changed)
{
    auto* widget = new QLineEdit(text, &parent);
    widget->setFont(font());
    // Qt cuts an insertion at the maximum length without a sign, before any validator sees it,
    // and counts that length in UTF-16 units, two for a character outside the Basic Multilingual
    // Plane. Room for field_max_chars such characters and one unit more: a text that Qt cuts there
    // still has more characters than the field takes (each holds two units at most), so that the
    // validator refuses the edit; and a paste of any size never puts more than that into the
    // field or its undo history.
    widget->setMaxLength(2 * field_max_chars + 1);
    widget->setValidator(new LengthLimit(*widget, std::move(refused), std::move(changed)));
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

}  // namespace tintora::windows::tk
