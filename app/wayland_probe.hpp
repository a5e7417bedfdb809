#pragma once

#include <chrono>

namespace app {

// What is found where the Wayland client library would connect: the socket that
// WAYLAND_DISPLAY names (an absolute path, or a name in XDG_RUNTIME_DIR; "wayland-0" when it
// is unset).
enum class WaylandProbe {
    nothing_there,  // no socket, or nobody accepts on it
    compositor,     // a compositor answered a round trip
    no_answer,      // something accepted the connection but did not answer as a compositor
};

// Connects, asks for one round trip (wl_display.sync) and waits at most `deadline` for its
// answer. A connection handed over in WAYLAND_SOCKET is not touched: it counts as a
// compositor.
[[nodiscard]] WaylandProbe probe_wayland(std::chrono::milliseconds deadline);

}  // namespace app
