#include "windows/stage.hpp"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace tintora::windows {

void run_stage(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    // Each stage is a fresh window: it takes the keyboard focus, and with it a screen reader's
    // attention, rather than waiting for a window manager that may not give it.
    window->activateWindow();
    loop.exec();
    // The loop can also end because the application was told to exit; the window of a stage
    // never outlives it all the same.
    delete alive.data();
}

}  // namespace tintora::windows
