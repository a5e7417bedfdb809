#pragma once

#include <chrono>

namespace tintora::app {

// What is found where Wayland's client library connects: the connection handed over in
// WAYLAND_SOCKET (a file descriptor's number, read as the library reads it) when that is set,
// else the socket that WAYLAND_DISPLAY names, which the library looks up itself (an absolute
// path, or a name in XDG_RUNTIME_DIR; "wayland-0" when it is unset).
enum class WaylandProbe {
    nothing_there,  // no socket, nobody accepts on it, or WAYLAND_SOCKET names no open file
    compositor,     // a compositor that offers what a top-level window needs
    answered,       // the connection handed over answered a round trip (see probe_wayland)
    no_window,      // a compositor that lacks something a top-level window needs
    no_answer,      // no answer as a compositor: silence, an error, a hang-up, or no messages
};

// Asks, within `deadline`, whoever is there to answer as a compositor.
//
// On a connection of its own, which Wayland's client library makes as it makes Qt's
// (wl_display_connect) and which is closed afterwards, it asks for the registry and a round trip
// and reads the globals announced before the round trip's end. A top-level window of Qt's
// Wayland client needs wl_compositor (without it the client crashes), wl_shm for the pixels of
// widgets, and one of the shells the client tries by default: xdg_wm_base, wl_shell,
// ivi_application or zqt_shell_v1 (without one it waits for ever and shows nothing). Whatever
// the library cannot read as messages is no answer, once the deadline has passed if the library
// waits for the rest of a message.
//
// The connection handed over in WAYLAND_SOCKET is taken over by the client library afterwards,
// as it is. The probe does not give it to the library itself: wl_display_connect would unset
// WAYLAND_SOCKET and keep the descriptor, to close it; the library reads whatever the socket
// holds, and what follows the round trip is Qt's; and it neither tells of an event for an object
// it does not know nor of the release of an id. On that one only a round trip is asked for (its
// callback takes object id 2), read up to the compositor's release of that id and no further:
// the two messages of three words that a compositor answers with, compared whole. The library
// then starts from a clean connection, with id 2 its own again. A registry cannot be released,
// so asking for one there would hold id 2 for good and make the library's own request for it a
// protocol error; the globals of a handed-over connection are therefore not checked.
[[nodiscard]] WaylandProbe probe_wayland(std::chrono::milliseconds deadline);

}  // namespace tintora::app
