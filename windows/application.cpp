#include "windows/application.hpp"

#include "windows/tk_look.hpp"
#include "windows/tk_style.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace tintora::windows {
namespace {

// Qt presents a plain QWidget as a filler pane, even when it is a top-level window. Ours are
// the program's windows, and a screen reader expects a frame there: it speaks a frame's title
// when the window comes up and takes it for the top of what "where am I" reads.
QAccessibleInterface* window_as_frame(const QString& class_name, QObject* object)
{
    if (class_name != QLatin1String("QWidget") || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

}  // namespace

void prepare_application()
{
    QApplication::setStyle(new tk::FlatButtonStyle);  // the application owns it
    tk::set_application_palettes();                   // after the style, which resets them
    // The windows' own font for whatever does not set one (the error box, tooltips), so that
    // no second font is ever loaded.
    QApplication::setFont(tk::font());
    QApplication::setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(window_as_frame);
}

}  // namespace tintora::windows
