#include "windows/stage.hpp"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace windows {

void run_stage(QWidget* window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> alive(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    loop.exec();
    // The loop can also end because the application was told to exit; the window of a stage
    // never outlives it all the same.
    delete alive.data();
}

}  // namespace windows
