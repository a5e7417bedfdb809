#include "app/wayland_probe.hpp"

#include "posix/file_descriptor.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace tintora::app {
namespace {

using clock = std::chrono::steady_clock;
using posix::FileDescriptor;

// Wire format of the Wayland protocol: each message starts with the object's id and a word
// holding the message's size in bytes (upper 16 bits) and its opcode (lower 16 bits), both in
// the host's byte order; its arguments follow in words.
constexpr std::uint32_t display_id = 1;           // wl_display, which every connection starts with
constexpr std::uint32_t first_new_id = 2;         // the first id a client allocates
constexpr std::uint32_t sync_opcode = 0;          // wl_display.sync(new_id wl_callback)
constexpr std::uint32_t get_registry_opcode = 1;  // wl_display.get_registry(new_id wl_registry)
constexpr std::uint32_t error_opcode = 0;         // wl_display.error(object, uint, string)
constexpr std::uint32_t delete_id_opcode = 1;     // wl_display.delete_id(uint id)
constexpr std::uint32_t global_opcode = 0;  // wl_registry.global(uint, string interface, uint)
constexpr std::uint32_t done_opcode = 0;    // wl_callback.done(uint serial)
constexpr std::size_t word = 4;
constexpr std::size_t header_size = 2 * word;
constexpr std::size_t max_message_size = 4096;  // libwayland's limit

constexpr std::uint32_t request(std::size_t words, std::uint32_t opcode)
{
    return static_cast<std::uint32_t>(words * word) << 16 | opcode;
}

// The shells Qt's Wayland client tries, by their globals; it needs one of them for a window.
constexpr std::string_view shells[] = {"xdg_wm_base", "wl_shell", "ivi_application",
                                       "zqt_shell_v1"};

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

std::uint32_t word_at(const unsigned char* bytes)
{
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

template <std::size_t words> bool send_all(int fd, const std::array<std::uint32_t, words>& message)
{
    return ::send(fd, message.data(), sizeof(message), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(sizeof(message));
}

// Fills `size` bytes from the connection before `end`: false if the time runs out or the
// connection ends or fails first.
bool read_exactly(int fd, unsigned char* bytes, std::size_t size, clock::time_point end)
{
    std::size_t held = 0;
    while (held < size) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd readable{fd, POLLIN, 0};
        const int ready =
            ::poll(&readable, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t got = ::recv(fd, bytes + held, size - held, MSG_DONTWAIT);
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

struct Message {
    std::uint32_t object = 0;
    std::uint32_t opcode = 0;
    std::size_t size = 0;  // of the arguments, in bytes
    std::array<unsigned char, max_message_size - header_size> arguments{};
};

// The next whole message, read up to its end and not a byte further (what follows may belong to
// the client library). False if none comes in time, or what comes is no message.
bool read_message(int fd, clock::time_point end, Message& message)
{
    std::array<unsigned char, header_size> header{};
    if (!read_exactly(fd, header.data(), header.size(), end)) {
        return false;
    }
    message.object = word_at(&header[0]);
    const std::uint32_t size_opcode = word_at(&header[word]);
    const std::size_t size = size_opcode >> 16;
    message.opcode = size_opcode & 0xffffu;
    if (size < header_size || size > max_message_size || size % word != 0) {
        return false;
    }
    message.size = size - header_size;
    return read_exactly(fd, message.arguments.data(), message.size, end);
}

// The interface named by a wl_registry.global event: its arguments are a uint, a string (its
// length counting the closing zero, its bytes, zeros up to a whole word) and a uint. Nothing if
// they are not.
std::optional<std::string_view> global_interface(const Message& message)
{
    if (message.size < 3 * word) {
        return std::nullopt;
    }
    const std::size_t length = word_at(&message.arguments[word]);
    const std::size_t padded = (length + word - 1) / word * word;
    if (length == 0 || message.size != 3 * word + padded ||
        message.arguments[2 * word + length - 1] != '\0') {
        return std::nullopt;
    }
    return std::string_view(reinterpret_cast<const char*>(&message.arguments[2 * word]),
                            length - 1);
}

// On a connection of its own: the registry's globals up to the end of a round trip.
WaylandProbe ask_registry(int fd, clock::time_point end)
{
    constexpr std::uint32_t registry_id = first_new_id;
    constexpr std::uint32_t callback_id = first_new_id + 1;
    const std::array<std::uint32_t, 6> requests{
        display_id, request(3, get_registry_opcode), registry_id,
        display_id, request(3, sync_opcode),         callback_id};
    if (!send_all(fd, requests)) {
        return WaylandProbe::no_answer;
    }
    bool surfaces = false;
    bool shm = false;
    bool shell = false;
    Message message;
    while (read_message(fd, end, message)) {
        if (message.object == callback_id && message.opcode == done_opcode) {
            return surfaces && shm && shell ? WaylandProbe::compositor : WaylandProbe::no_window;
        }
        if (message.object == display_id && message.opcode == error_opcode) {
            return WaylandProbe::no_answer;
        }
        if (message.object == registry_id && message.opcode == global_opcode) {
            const std::optional<std::string_view> interface = global_interface(message);
            if (!interface) {
                return WaylandProbe::no_answer;
            }
            surfaces = surfaces || *interface == "wl_compositor";
            shm = shm || *interface == "wl_shm";
            shell = shell ||
                    std::find(std::begin(shells), std::end(shells), *interface) != std::end(shells);
        }
    }
    return WaylandProbe::no_answer;
}

// On the connection handed over: one round trip, read up to the release of its callback's id.
WaylandProbe ask_round_trip(int fd, clock::time_point end)
{
    constexpr std::uint32_t callback_id = first_new_id;
    if (!send_all(fd,
                  std::array<std::uint32_t, 3>{display_id, request(3, sync_opcode), callback_id})) {
        return WaylandProbe::no_answer;
    }
    bool done = false;
    bool released = false;
    Message message;
    while (!(done && released) && read_message(fd, end, message)) {
        if (message.object == callback_id && message.opcode == done_opcode) {
            done = true;
        } else if (message.object == display_id && message.opcode == delete_id_opcode &&
                   message.size == word && word_at(message.arguments.data()) == callback_id) {
            released = true;
        } else {
            // An error, or an event that the library would miss now that it is read.
            return WaylandProbe::no_answer;
        }
    }
    return done && released ? WaylandProbe::answered : WaylandProbe::no_answer;
}

}  // namespace

WaylandProbe probe_wayland(std::chrono::milliseconds deadline)
{
    const clock::time_point end = clock::now() + deadline;
    if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed != nullptr) {
        const std::optional<int> fd = handed_over(handed);
        return fd ? ask_round_trip(*fd, end) : WaylandProbe::nothing_there;
    }
    const std::optional<std::string> path = socket_path();
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!path || !connect_to(socket, *path)) {
        return WaylandProbe::nothing_there;
    }
    return ask_registry(socket.get(), end);
}

}  // namespace tintora::app
