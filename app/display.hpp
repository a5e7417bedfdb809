#pragma once

#include <string_view>

namespace app {

// Whether it is plain before Qt is started that no window can be opened: the platform Qt would
// pick is the X11 or Wayland one and there is no display to connect to, or the Wayland
// compositor Qt would use first does not answer as one, or lacks what a window needs (see
// probe_wayland). Qt's own reasoning stays the judge in every other case (see DisplayGuard).
[[nodiscard]] bool missing_display();

// While alive, keeps Qt's start-up messages back. If Qt cannot bring up its windowing platform
// it ends the process with a fatal message and abort(); the guard turns that into one line on
// standard error (no_display_message) and exit status 1. Messages of a start that succeeds are
// passed on when the guard is released.
class DisplayGuard {
public:
    DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
    ~DisplayGuard();
};

// What is reported when no display can be had.
inline constexpr std::string_view no_display_message =
    "cannot open a window: no display is available (is DISPLAY set?)";

}  // namespace app
