#pragma once

#include <string_view>

namespace tintora::app {

// Looks, before Qt is started, at the display the platform Qt would pick needs, and says whether
// Qt may be started. False where it is plain that no window can be opened: the platform is the
// X11 or Wayland one and there is no display to connect to, or the Wayland compositor that Qt
// would use first is broken (see probe_wayland) and Qt has nothing to go on to.
//
// With no platform named, Qt goes on from a Wayland compositor that is not there to X11 where
// DISPLAY is set. A compositor that is there but broken would crash it or keep it waiting
// instead; then the X11 platform is named for this process (QT_QPA_PLATFORM=xcb), so that Qt
// goes to X11 as it would without a compositor, and says so through DisplayGuard if no X server
// answers either. The program reads the environment for its display only, and this is the one
// change it makes there. Qt's own reasoning stays the judge in every other case.
[[nodiscard]] bool prepare_display();

// Stands between Qt's messages and standard error for the whole run; made before the
// QApplication and kept until the end.
//
// Until started(), it keeps Qt's start-up messages back. If Qt cannot bring up its windowing
// platform it ends the process with a fatal message and abort(); the guard turns that into one
// line on standard error (no_display_message) and exit status 1. started() passes on the
// messages of a start that succeeded, and later messages go straight through.
//
// At any time, Qt's Wayland client ends the process as soon as its connection to the compositor
// breaks, with a warning as its last word and no way to carry on; the guard puts that in one line
// of its own (lost_display_message) and ends the process with status 1 itself.
class DisplayGuard {
public:
    DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
    ~DisplayGuard();

    // The windowing platform is up.
    void started();
};

// What is reported when no display can be had.
inline constexpr std::string_view no_display_message =
    "cannot open a window: no display is available (is DISPLAY set?)";

// What is reported when the connection to the display breaks.
inline constexpr std::string_view lost_display_message =
    "cannot open a window: the connection to the display was lost";

}  // namespace tintora::app
