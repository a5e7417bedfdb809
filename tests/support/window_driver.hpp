#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QWidget>
#include <QWindow>

#include <string>

namespace test_support {

// The window system's close request, as a window manager's close button sends it: a close event
// delivered to the native window, not a call of QWidget::close().
inline void close_by_window_manager(QWidget& window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(window.windowHandle(), &event);
}

// The window's direct child widgets, in the order they were created.
inline QList<QWidget*> children_in_order(const QWidget& window)
{
    return window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

// The texts of the window's labels, in creation order.
inline QStringList label_texts(const QWidget& window)
{
    QStringList texts;
    for (QWidget* child : children_in_order(window)) {
        if (auto* label = qobject_cast<QLabel*>(child)) {
            texts << label->text();
        }
    }
    return texts;
}

inline std::string str(const QString& text)
{
    return text.toStdString();
}

}  // namespace test_support
