#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tintora::test_support {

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

// The window's widget with this object name and type, or nullptr (and a test failure) if it has
// none. For code that runs inside a window's event loop, where nothing may be thrown.
template <class Widget = QWidget> Widget* find_named(const QWidget& window, const char* name)
{
    auto* found = window.findChild<Widget*>(QLatin1String(name));
    if (found == nullptr) {
        ADD_FAILURE() << "no " << Widget::staticMetaObject.className() << " named " << name;
    }
    return found;
}

// The same for a test body: a widget that is missing ends the test, which GoogleTest reports.
template <class Widget = QWidget> Widget& named(const QWidget& window, const char* name)
{
    if (auto* found = window.findChild<Widget*>(QLatin1String(name))) {
        return *found;
    }
    throw std::runtime_error(std::string("no ") + Widget::staticMetaObject.className() + " named " +
                             name);
}

// A left click on the window's button with this object name, as a user's mouse gives it.
inline void click(const QWidget& window, const char* name)
{
    if (auto* button = find_named<QAbstractButton>(window, name)) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// The text of the window's label with this object name; empty if it has none.
inline QString label_text(const QWidget& window, const char* name)
{
    const auto* label = find_named<QLabel>(window, name);
    return label != nullptr ? label->text() : QString();
}

// Whether a window has been destroyed, once pending deletions have been carried out.
template <class Window> bool destroyed(const QPointer<Window>& window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

// Shows the window and makes it the active one, as the window system does for a new window
// that the user looks at: only then does it take key presses and show its focus.
inline bool show_active(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The object names of the widgets that the focus goes to at each of `steps` presses of Tab
// (Shift+Tab when `backwards`), from the focus widget of the active window on.
inline QStringList tab_walk(int steps, bool backwards = false)
{
    QStringList walk;
    for (int i = 0; i < steps; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            walk << QStringLiteral("(no focus)");
            break;
        }
        QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        focus = QApplication::focusWidget();
        walk << (focus != nullptr ? focus->objectName() : QStringLiteral("(no focus)"));
    }
    return walk;
}

// The object name of the widget with the keyboard focus.
inline QString focus_name()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(no focus)");
}

}  // namespace tintora::test_support
