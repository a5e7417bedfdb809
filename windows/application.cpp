#include "windows/application.hpp"

#include <QApplication>

namespace windows {

void prepare_application()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace windows
