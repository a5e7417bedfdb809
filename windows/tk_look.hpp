#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Widgets in the manner of Tk's classic set: absolute places, widths counted in characters of
// the widget's own font, flat colours given as "#rrggbb". The colours come from the application
// palettes (tk_style.hpp), not from the widgets.
namespace tintora::windows::tk {

inline constexpr const char* window_background = "#dafaee";
inline constexpr const char* text_foreground = "#0738db";
inline constexpr const char* button_foreground = "#ff0335";
inline constexpr const char* button_background = "#8cffa5";
inline constexpr const char* field_background = "#ffcccc";

inline constexpr int default_points = 12;

// Space between a widget's edge and its text, per side, roughly as Tk's defaults on X11 add it
// up: a label's border 1 and padx 1; an entry's border 2, highlight ring 1 and a pixel for the
// insertion cursor; a button's border 2, highlight ring 1 and padx 3m (11 pixels at 96 dpi)
// across, pady 1m (4 pixels) up and down.
inline constexpr int label_inset = 2;
inline constexpr int field_inset = 4;
inline constexpr int button_inset = 14;
inline constexpr int button_inset_y = 7;
inline constexpr int button_chars = 5;

// A UTF-8 text of the colour systems table as a QString.
[[nodiscard]] QString text_of(std::string_view text);

// "#rrggbb" as a colour.
[[nodiscard]] QColor colour(const char* hex);

// "Times New Roman" in bold at the given size in points; fontconfig picks the face that stands
// in for it (Liberation Serif where fonts-liberation2 is installed).
[[nodiscard]] QFont font(int points = default_points, bool underline = false);

// One character of width: the advance of the digit 0 in the widget's own font (Tk measures the
// same way, tkFont.c). Valid once the widget has its font.
[[nodiscard]] int char_width(const QWidget& widget);

// The pixel width Tk gives a widget of `chars` characters with `inset` pixels on each side.
[[nodiscard]] int width_of(const QWidget& widget, int chars, int inset);

// Pixel rows of one line of text in `font`: the ascent above the baseline and the whole descent
// below it, room for the ink of g, j, p, q and y.
[[nodiscard]] int line_height(const QFont& font);

// A label with west-anchored text, its top-left corner at `pos`. `chars` characters wide at
// least; a longer text widens it to the right, up to the right edge of `parent` (a top-level
// window that has its size already). A text cut there anyway is whole in the label's tooltip,
// and can still be selected and copied whole where the label allows it.
QLabel* label(QWidget& parent, const QString& text, int chars, QPoint pos,
              int points = default_points, bool underline = false);

// A label whose text the user can select and copy with the mouse or the keyboard; a Tab stop.
// It grows as `label` does, but not past `right_edge` when one is given (where another widget
// begins on its row). A screen reader hears it as `accessible_name`, a colon and the whole text
// ("Target RGB R: 102.00"), even where the label shows only part of it.
QLabel* value_label(QWidget& parent, const QString& text, int chars, QPoint pos,
                    const QString& accessible_name, std::optional<int> right_edge = {});

// A push button five characters wide; Space and Return press it when it has the focus.
QPushButton* button(QWidget& parent, const QString& text, QPoint pos);

// The most characters a field takes: far more than any number needs, and few enough that the
// field lays out and draws its whole text in milliseconds. Characters are Unicode code points:
// an emoji is one, though a QString holds it in two UTF-16 units.
inline constexpr int field_max_chars = 100'000;

// A single-line text field of at most `field_max_chars` characters. An edit that would make its
// text longer (typed, pasted, dropped or from an input method) is refused whole: the field keeps
// its text, cursor and selection, and calls `refused` with itself, if given. Whatever changes its
// text to another it takes, however it comes (typed, or set whole by an assistive tool or the
// program, an empty text too), calls `changed` with itself, if given; putting its text back after
// a refusal does not.
QLineEdit* field(QWidget& parent, const QString& text, int chars, QPoint pos,
                 const QString& accessible_name, std::function<void(QLineEdit&)> refused = {},
                 std::function<void(QLineEdit&)> changed = {});

// A radio button as wide as its text needs.
QRadioButton* radio(QWidget& parent, const QString& text, QPoint pos);

// A top-level window: title, background, and Tk's geometry "WxH+X+Y" (inner size, then the
// top-left corner of the frame on the screen).
void top_level(QWidget& window, const QString& title, QSize size, QPoint frame_top_left);

}  // namespace tintora::windows::tk
