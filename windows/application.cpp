#include "windows/application.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace windows {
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
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(window_as_frame);
}

}  // namespace windows
