#include "app/wayland_probe.hpp"

#include "posix/file_descriptor.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace app {
namespace {

using posix::FileDescriptor;

// Wire format of the Wayland protocol: each message starts with the object's id and a word
// holding the message's size in bytes (upper 16 bits) and its opcode (lower 16 bits), both in
// the host's byte order.
constexpr std::uint32_t display_id = 1;    // wl_display, which every connection starts with
constexpr std::uint32_t callback_id = 2;   // the first id a client allocates
constexpr std::uint32_t sync_opcode = 0;   // wl_display.sync(new_id wl_callback)
constexpr std::uint32_t done_opcode = 0;   // wl_callback.done(uint serial)
constexpr std::uint32_t error_opcode = 0;  // wl_display.error(object, code, message)
constexpr std::size_t header_size = 8;
constexpr std::size_t max_message_size = 4096;  // libwayland's limit

std::optional<std::string> socket_path()
{
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const std::string name = display != nullptr && *display != '\0' ? display : "wayland-0";
    if (name.front() == '/') {
        return name;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        return std::nullopt;
    }
    return std::string(runtime) + '/' + name;
}

bool connect_to(const FileDescriptor& socket, const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket.get() < 0 || path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
           0;
}

std::uint32_t word_at(const unsigned char* bytes)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

}  // namespace

WaylandProbe probe_wayland(std::chrono::milliseconds deadline)
{
    if (std::getenv("WAYLAND_SOCKET") != nullptr) {
        return WaylandProbe::compositor;
    }
    const std::optional<std::string> path = socket_path();
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!path || !connect_to(socket, *path)) {
        return WaylandProbe::nothing_there;
    }

    const std::array<std::uint32_t, 3> sync{display_id, (12u << 16) | sync_opcode, callback_id};
    if (::send(socket.get(), sync.data(), sizeof(sync), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(sizeof(sync))) {
        return WaylandProbe::no_answer;
    }

    using clock = std::chrono::steady_clock;
    const clock::time_point end = clock::now() + deadline;
    std::array<unsigned char, 2 * max_message_size> buffer{};
    std::size_t held = 0;
    for (;;) {
        // Every whole message received so far: the callback's done event is the answer; the
        // display's error event, or anything that is no message, is not.
        std::size_t start = 0;
        while (held - start >= header_size) {
            const std::uint32_t object = word_at(&buffer[start]);
            const std::uint32_t size_opcode = word_at(&buffer[start + 4]);
            const std::size_t size = size_opcode >> 16;
            const std::uint32_t opcode = size_opcode & 0xffffu;
            if (size < header_size || size > max_message_size || size % 4 != 0) {
                return WaylandProbe::no_answer;
            }
            if (held - start < size) {
                break;
            }
            if (object == callback_id && opcode == done_opcode) {
                return WaylandProbe::compositor;
            }
            if (object == display_id && opcode == error_opcode) {
                return WaylandProbe::no_answer;
            }
            start += size;
        }
        std::memmove(buffer.data(), buffer.data() + start, held - start);
        held -= start;

        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - clock::now());
        if (left.count() <= 0) {
            return WaylandProbe::no_answer;
        }
        pollfd readable{socket.get(), POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return WaylandProbe::no_answer;
        }
        const ssize_t got = ::recv(socket.get(), buffer.data() + held, buffer.size() - held, 0);
        if (got <= 0) {
            return WaylandProbe::no_answer;  // closed, or an error
        }
        held += static_cast<std::size_t>(got);
    }
}

}  // namespace app
