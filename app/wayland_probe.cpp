#include "app/wayland_probe.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <wayland-client.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace tintora::app {
namespace {

using clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events` (or has hung up), before `end`: false if the time runs
// out or the wait fails.
bool wait_for(int fd, short events, clock::time_point end)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{fd, events, 0};
        const int got =
            ::poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
        if (got > 0) {
            return true;
        }
        if (got == 0 || errno != EINTR) {
            return false;
        }
    }
}

// The shells Qt's Wayland client tries, by their globals; it needs one of them for a window.
constexpr std::string_view shells[] = {"xdg_wm_base", "wl_shell", "ivi_application",
                                       "zqt_shell_v1"};

struct Globals {
    bool surfaces = false;  // wl_compositor
    bool shm = false;       // wl_shm
    bool shell = false;     // one of `shells`
};

void global_announced(void* data, wl_registry*, std::uint32_t, const char* name, std::uint32_t)
{
    Globals& globals = *static_cast<Globals*>(data);
    const std::string_view interface(name);
    globals.surfaces = globals.surfaces || interface == "wl_compositor";
    globals.shm = globals.shm || interface == "wl_shm";
    globals.shell = globals.shell ||
                    std::find(std::begin(shells), std::end(shells), interface) != std::end(shells);
}

void global_removed(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener registry_listener{global_announced, global_removed};

void round_trip_done(void* data, wl_callback*, std::uint32_t)
{
    *static_cast<bool*>(data) = true;
}

constexpr wl_callback_listener callback_listener{round_trip_done};

void discard(const char*, va_list) {}

[[gnu::format(printf, 1, 0)]] void to_standard_error(const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
}

// The client library writes what it finds wrong with a connection (a protocol error, a socket
// path it cannot use) to standard error. While the probe runs, its answer says what matters,
// and Qt's own connection says the rest; afterwards the library writes to standard error again,
// as its default handler does.
class LibraryQuiet {
public:
    LibraryQuiet() { wl_log_set_handler_client(discard); }
    LibraryQuiet(const LibraryQuiet&) = delete;
    LibraryQuiet& operator=(const LibraryQuiet&) = delete;
    ~LibraryQuiet() { wl_log_set_handler_client(to_standard_error); }
};

// Sends the requests the library holds, waiting for room while the peer is slow to read.
bool flush(wl_display* display, clock::time_point end)
{
    while (wl_display_flush(display) < 0) {
        if (errno != EAGAIN || !wait_for(wl_display_get_fd(display), POLLOUT, end)) {
            return false;
        }
    }
    return true;
}

// Dispatches events until `done` is set: false if the connection fails (a protocol error, a
// hang-up, a message the library cannot read) or `end` comes first.
bool dispatch_until(wl_display* display, const bool& done, clock::time_point end)
{
    while (!done) {
        if (!flush(display, end)) {
            return false;
        }
        if (wl_display_prepare_read(display) != 0) {
            // Events already read wait in the queue: dispatch them before reading more.
            if (wl_display_dispatch_pending(display) < 0) {
                return false;
            }
            continue;
        }
        if (!wait_for(wl_display_get_fd(display), POLLIN, end)) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            return false;
        }
    }
    return true;
}

// The registry's globals up to the end of a round trip, on a connection that the library makes
// as it makes Qt's (WAYLAND_DISPLAY, XDG_RUNTIME_DIR) and that is closed afterwards.
WaylandProbe ask_registry(clock::time_point end)
{
    const LibraryQuiet quiet;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return WaylandProbe::nothing_there;
    }
    Globals globals;
    bool done = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_callback* callback = wl_display_sync(display);
    bool answered = false;
    if (registry != nullptr && callback != nullptr) {
        wl_registry_add_listener(registry, &registry_listener, &globals);
        wl_callback_add_listener(callback, &callback_listener, &done);
        answered = dispatch_until(display, done, end);
    }
    if (callback != nullptr) {
        wl_callback_destroy(callback);
    }
    if (registry != nullptr) {
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    if (!answered) {
        return WaylandProbe::no_answer;
    }
    return globals.surfaces && globals.shm && globals.shell ? WaylandProbe::compositor
                                                            : WaylandProbe::no_window;
}

// The descriptor that WAYLAND_SOCKET names, read as the client library reads it: a whole
// decimal number, taken as an int; nothing when that is no open descriptor.
std::optional<int> handed_over(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') {
        return std::nullopt;
    }
    const int fd = static_cast<int>(number);
    if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
        return std::nullopt;
    }
    return fd;
}

// A message of three words, as the wire carries it: the object's id, the size in bytes (upper
// 16 bits) with the opcode (lower 16 bits), and one word of argument.
using ThreeWords = std::array<std::uint32_t, 3>;

constexpr std::uint32_t three_words(std::uint32_t opcode)
{
    return 12u << 16 | opcode;
}

constexpr std::uint32_t display_id = 1;   // wl_display, which every connection starts with
constexpr std::uint32_t callback_id = 2;  // the first id a client gives an object
// wl_display.sync(new_id wl_callback), the callback being object 2.
constexpr ThreeWords sync_request{display_id, three_words(WL_DISPLAY_SYNC), callback_id};
// The events a compositor answers it with, by their opcodes in wayland.xml: wl_callback.done
// (0; its argument, a serial, may be anything) and wl_display.delete_id(2) (1).
constexpr std::uint32_t done_header = three_words(0);
constexpr ThreeWords release_event{display_id, three_words(1), callback_id};

// Reads the next three words before `end`: false if the time runs out, or the connection ends
// or fails first.
bool read_three_words(int fd, ThreeWords& words, clock::time_point end)
{
    auto* bytes = reinterpret_cast<unsigned char*>(words.data());
    std::size_t held = 0;
    while (held < sizeof(words)) {
        if (!wait_for(fd, POLLIN, end)) {
            return false;
        }
        const ssize_t got = ::recv(fd, bytes + held, sizeof(words) - held, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        if (got <= 0) {
            return false;  // closed, or an error
        }
        held += static_cast<std::size_t>(got);
    }
    return true;
}

// One round trip, read up to the release of its callback's id and not a byte further.
WaylandProbe ask_round_trip(int fd, clock::time_point end)
{
    if (::send(fd, sync_request.data(), sizeof(sync_request), MSG_NOSIGNAL | MSG_DONTWAIT) !=
        static_cast<ssize_t>(sizeof(sync_request))) {
        return WaylandProbe::no_answer;
    }
    bool done = false;
    bool released = false;
    ThreeWords event{};
    while (!(done && released)) {
        if (!read_three_words(fd, event, end)) {
            return WaylandProbe::no_answer;
        }
        if (!done && event[0] == callback_id && event[1] == done_header) {
            done = true;
        } else if (!released && event == release_event) {
            released = true;
        } else {
            // An error, or an event that the library would miss now that it is read.
            return WaylandProbe::no_answer;
        }
    }
    return WaylandProbe::answered;
}

}  // namespace

WaylandProbe probe_wayland(std::chrono::milliseconds deadline)
{
    const clock::time_point end = clock::now() + deadline;
    if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed != nullptr) {
        const std::optional<int> fd = handed_over(handed);
        return fd ? ask_round_trip(*fd, end) : WaylandProbe::nothing_there;
    }
    return ask_registry(end);
}

}  // namespace tintora::app
