// The reference for the desktop program's start-up figures (bench/startup.py): the least a Qt 6
// Widgets program does to put a window on the screen. One QWidget as large as the start window,
// at the same place, with a title; nothing else. Ends when the window is closed.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(630, 500);
    window.move(50, 20);
    window.show();
    return QApplication::exec();
}
