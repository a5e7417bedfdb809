#pragma once

#include <optional>
#include <string>

namespace app {

// Why no window can be opened, when that is plain before Qt is started: the platform Qt would
// pick is the X11 or Wayland one and there is no display to connect to, or the Wayland
// compositor named does not answer. Qt's own reasoning stays the judge in every other case
// (see DisplayGuard).
[[nodiscard]] std::optional<std::string> missing_display();

// While alive, keeps Qt's start-up messages back. If Qt cannot bring up its windowing platform
// it ends the process with a fatal message and abort(); the guard turns that into one line on
// standard error and exit status 1. Messages of a start that succeeds are passed on when the
// guard is released.
class DisplayGuard {
public:
    DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
    ~DisplayGuard();
};

// The line written when no display can be had.
inline constexpr const char* no_display_line =
    "tintora: cannot open a window: no display is available (is DISPLAY set?)";

}  // namespace app
