#pragma once

#include <chrono>

namespace tintora::app {

// What is found where the Wayland client library would connect, looked up as it does: the
// connection handed over in WAYLAND_SOCKET (a file descriptor's number) when that is set, else
// the socket that WAYLAND_DISPLAY names (an absolute path, or a name in XDG_RUNTIME_DIR;
// "wayland-0" when it is unset).
enum class WaylandProbe {
    nothing_there,  // no socket, nobody accepts on it, or WAYLAND_SOCKET names no open file
    compositor,     // a compositor that offers what a top-level window needs
    answered,       // the connection handed over answered a round trip (see probe_wayland)
    no_window,      // a compositor that lacks something a top-level window needs
    no_answer,      // no answer as a compositor: silence, an error, a hang-up, or no messages
};

// Asks, within `deadline`, whoever is there to answer as a compositor.
//
// On a connection of its own it asks for the registry and a round trip (wl_display.get_registry,
// wl_display.sync) and reads the globals announced before the round trip's end. A top-level
// window of Qt's Wayland client needs wl_compositor (without it the client crashes), wl_shm for
// the pixels of widgets, and one of the shells the client tries by default: xdg_wm_base,
// wl_shell, ivi_application or zqt_shell_v1 (without one it waits for ever and shows nothing).
//
// The connection handed over in WAYLAND_SOCKET is taken over by the client library afterwards,
// as it is. On that one only a round trip is asked for (its callback takes object id 2), read up
// to the compositor's release of that id and no further: the library then starts from a clean
// connection, with id 2 its own again. A registry cannot be released, so asking for one there
// would hold id 2 for good and make the library's own request for it a protocol error; the
// globals of a handed-over connection are therefore not checked.
[[nodiscard]] WaylandProbe probe_wayland(std::chrono::milliseconds deadline);

}  // namespace tintora::app
