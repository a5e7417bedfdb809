#include "windows/application.hpp"

#include "windows/tk_look.hpp"
#include "windows/tk_style.hpp"

#include <QApplication>

namespace windows {

void prepare_application()
{
    QApplication::setStyle(new tk::FlatButtonStyle);  // the application owns it
    tk::set_application_palettes();                   // after the style, which resets them
    // The windows' own font for whatever does not set one (the error box, tooltips), so that
    // no second font is ever loaded.
    QApplication::setFont(tk::font());
    QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace windows
