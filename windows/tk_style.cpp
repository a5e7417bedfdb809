/*
 * Flat push buttons are drawn on top of Fusion, and the application gets one palette for each kind
 * of widget. FlatButtonStyle overrides only the push-button panel, the focus rectangle of push
 * buttons and a few button metrics. Every other element and metric falls through to Fusion.
 * set_application_palettes derives the line-edit and push-button palettes from one common palette,
 * so all three share its Window and WindowText colours.
 */
#include "windows/tk_style.hpp"

#include "windows/tk_look.hpp"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyleOption>

namespace tintora::windows::tk {
namespace {

// QColor::darker factors: the outline of a button at rest, and its face while pressed.
constexpr int outline_darkness = 160;
constexpr int pressed_darkness = 115;

// A frame `width` pixels wide just inside `rect`.
void fill_ring(QPainter& painter, const QRect& rect, int width, const QColor& colour)
{
    // The side bands skip the top and bottom bands: with height 30 and width 2 they are 26 tall
    // from top+2, and the bottom band covers rows 28 and 29.
    const int inner_height = rect.height() - 2 * width;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + width, width, inner_height), colour);
    painter.fillRect(QRect(rect.right() - width + 1, rect.top() + width, width, inner_height),
                     colour);
}

}  // namespace

FlatButtonStyle::FlatButtonStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void FlatButtonStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonCommand: {
        const QColor face = option->palette.color(QPalette::Button);
        // State_On makes a checked button look pressed too.
        const bool pressed = option->state & (State_Sunken | State_On);
        const bool focused = option->state & State_HasFocus;
        // The fill comes first because the ring is painted over the face's edge pixels.
        painter->fillRect(option->rect, pressed ? face.darker(pressed_darkness) : face);
        if (focused) {
            // The focus ring replaces the outline rather than adding to it.
            fill_ring(*painter, option->rect, 2, option->palette.color(QPalette::WindowText));
        } else {
            fill_ring(*painter, option->rect, 1, face.darker(outline_darkness));
        }
        return;
    }
    case PE_FrameFocusRect:
        if (qobject_cast<const QPushButton*>(widget) != nullptr) {
            return;  // the panel's ring shows the focus; Fusion would tint the face
        }
        break;
    default: break;
    }
    // This also draws focus rectangles for widgets that are not push buttons.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int FlatButtonStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const
{
    switch (metric) {
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical: return 1;
    case PM_ButtonDefaultIndicator: return 0;  // a button that Return presses keeps its whole face
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void set_application_palettes()
{
    // Starting from the current palette keeps every role not set here.
    QPalette common = QApplication::palette();
    common.setColor(QPalette::Window, colour(window_background));
    common.setColor(QPalette::WindowText, colour(text_foreground));
    QApplication::setPalette(common);

    QPalette field = common;
    field.setColor(QPalette::Base, colour(field_background));
    field.setColor(QPalette::Text, colour(text_foreground));
    // A palette set by class name also reaches subclasses of QLineEdit.
    QApplication::setPalette(field, "QLineEdit");

    QPalette button = common;
    button.setColor(QPalette::Button, colour(button_background));
    button.setColor(QPalette::ButtonText, colour(button_foreground));
    QApplication::setPalette(button, "QPushButton");
}

}  // namespace tintora::windows::tk
