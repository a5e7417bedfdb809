#include "app/wayland_probe.hpp"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tintora {
namespace {

using namespace std::chrono_literals;
using app::WaylandProbe;
using Words = std::vector<std::uint32_t>;

// The second word of a Wayland message: its size in bytes above, its opcode below.
constexpr std::uint32_t sized(std::uint32_t size, std::uint32_t opcode)
{
    return size << 16 | opcode;
}

Words operator+(Words first, const Words& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Text in words as it goes on the wire, zeros up to a whole word.
Words text_words(std::string_view text)
{
    std::string padded(text);
    padded.resize((text.size() + 3) / 4 * 4, '\0');
    Words words(padded.size() / 4);
    std::memcpy(words.data(), padded.data(), padded.size());
    return words;
}

Words message(std::uint32_t object, std::uint32_t opcode, const Words& arguments)
{
    return Words{object, sized(static_cast<std::uint32_t>(4 * (2 + arguments.size())), opcode)} +
           arguments;
}

// A string argument: its length counting the closing zero, its bytes, the zero, padding.
Words string_argument(std::string_view text)
{
    return Words{static_cast<std::uint32_t>(text.size() + 1)} +
           text_words(std::string(text) + '\0');
}

// What a compositor sends on a connection of the probe's own, where the registry is object 2
// and the round trip's callback object 3: wl_registry.global events, numbered from 1, ...
Words globals(std::initializer_list<std::string_view> interfaces)
{
    Words words;
    std::uint32_t name = 0;
    for (std::string_view interface : interfaces) {
        words = words + message(2, 0, Words{++name} + string_argument(interface) + Words{1});
    }
    return words;
}

// ... and wl_callback.done, the end of the round trip.
const Words done = message(3, 0, {7});

// What weston's headless compositor announces that Qt's Wayland client looks at.
const Words desktop =
    globals({"wl_compositor", "wl_subcompositor", "wl_shm", "wl_seat", "wl_output", "xdg_wm_base"});

// What a stand-in for a compositor sends once it has read the client's requests, and what the
// probe must make of it. The bytes go out in two writes, split after `split` bytes.
struct Answer {
    const char* what;
    Words words;
    std::size_t split;
    bool hang_up;  // close the connection after writing, instead of keeping it open
    WaylandProbe expected;
};

// clang-format off
const Answer answers[] = {
    {"a desktop compositor: its globals, then done",
     desktop + done,                                                  8,  false, WaylandProbe::compositor},
    {"the same in two pieces, split within an interface's name",
     desktop + done,                                                  22, false, WaylandProbe::compositor},
    {"done, then the display releases the callback's id and hangs up",
     desktop + done + message(1, 1, {3}),                             0,  true,  WaylandProbe::compositor},
    {"wl_shell as the shell",
     globals({"wl_compositor", "wl_shm", "wl_shell"}) + done,         0,  false, WaylandProbe::compositor},
    {"ivi_application as the shell",
     globals({"wl_shm", "ivi_application", "wl_compositor"}) + done,  0,  false, WaylandProbe::compositor},
    {"zqt_shell_v1 as the shell",
     globals({"zqt_shell_v1", "wl_compositor", "wl_shm"}) + done,     0,  false, WaylandProbe::compositor},
    {"an event on another object before done",
     desktop + message(1, 1, {9}) + done,                             0,  false, WaylandProbe::compositor},
    {"done with no globals at all",
     done,                                                            0,  false, WaylandProbe::no_window},
    {"no wl_compositor",
     globals({"wl_shm", "xdg_wm_base", "wl_seat"}) + done,            0,  false, WaylandProbe::no_window},
    {"no wl_shm",
     globals({"wl_compositor", "xdg_wm_base"}) + done,                0,  false, WaylandProbe::no_window},
    {"no shell Qt tries: a full-screen shell only",
     globals({"wl_compositor", "wl_shm", "zwp_fullscreen_shell_v1"}) + done,
                                                                      0,  false, WaylandProbe::no_window},
    {"a protocol error: wl_display.error(1, 0, \"bad\")",
     desktop + message(1, 0, Words{1, 0} + string_argument("bad")),   0,  false, WaylandProbe::no_answer},
    {"the globals, then a hang-up before done",
     desktop,                                                         0,  true,  WaylandProbe::no_answer},
    {"the connection closed at once",
     {},                                                              0,  true,  WaylandProbe::no_answer},
    {"a message shorter than its header",
     Words{2, sized(4, 0)},                                           8,  false, WaylandProbe::no_answer},
    {"a global whose name runs past the message",
     message(2, 0, Words{1, 40} + text_words("wl_c") + Words{1}) + done,
                                                                      0,  false, WaylandProbe::no_answer},
    {"a global whose name lacks its closing zero",
     message(2, 0, Words{1, 4} + text_words("wl_c") + Words{1}) + done,
                                                                      0,  false, WaylandProbe::no_answer},
    {"bytes that are no Wayland messages",
     text_words("HTTP/1.1 400 Bad Request\r\n\r\n"),                  0,  false, WaylandProbe::no_answer},
    {"nothing at all",
     {},                                                              0,  false, WaylandProbe::no_answer},
};
// clang-format on

// wl_display.get_registry(new_id 2) and wl_display.sync(new_id 3): the globals up to the end of
// a round trip.
constexpr std::array<std::uint32_t, 6> registry_requests{1, sized(12, 1), 2, 1, sized(12, 0), 3};

// Writes `words` to a socket in two pieces, `split` bytes first; false if the first fails.
bool send_in_two(int fd, const Words& words, std::size_t split)
{
    const auto* bytes = reinterpret_cast<const char*>(words.data());
    const std::size_t size = words.size() * sizeof(std::uint32_t);
    split = std::min(split, size);
    if (::send(fd, bytes, split, MSG_NOSIGNAL) != static_cast<ssize_t>(split)) {
        return false;
    }
    if (size > split) {
        // The probe may have made up its mind and gone: no check on this write.
        std::this_thread::sleep_for(20ms);
        ::send(fd, bytes + split, size - split, MSG_NOSIGNAL);
    }
    return true;
}

// A listening socket in a folder of its own, named to the probe by WAYLAND_DISPLAY.
class WaylandProbeTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::path(testing::TempDir()) /
                 ("wayland-probe-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "compositor").string();
        ::setenv("WAYLAND_DISPLAY", path.c_str(), 1);
        ::unsetenv("WAYLAND_SOCKET");
    }
    void TearDown() override
    {
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("WAYLAND_SOCKET");
        std::filesystem::remove_all(folder);
    }

    // A bound socket; listening unless `listen` is false.
    int bound_socket(bool listen) const
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size());
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        if (listen) {
            EXPECT_EQ(::listen(fd, 1), 0);
        }
        return fd;
    }

    std::filesystem::path folder;
    std::string path;
};

TEST_F(WaylandProbeTest, TellsACompositorThatCanShowAWindowFromSomethingElse)
{
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        const int listener = bound_socket(true);
        std::array<std::uint32_t, 6> requests{};
        std::thread server([&] {
            const int client = ::accept(listener, nullptr, nullptr);
            ASSERT_GE(client, 0);
            ASSERT_EQ(::recv(client, requests.data(), sizeof(requests), MSG_WAITALL),
                      static_cast<ssize_t>(sizeof(requests)));
            EXPECT_TRUE(send_in_two(client, answer.words, answer.split));
            if (!answer.hang_up) {
                char rest;
                ::recv(client, &rest, 1, 0);  // until the probe lets go
            }
            ::close(client);
        });
        // A deadline long enough for a loaded machine where an answer comes; short where none
        // does.
        const auto deadline = answer.words.empty() && !answer.hang_up ? 200ms : 10000ms;
        EXPECT_EQ(app::probe_wayland(deadline), answer.expected);
        server.join();
        ::close(listener);
        std::filesystem::remove(path);
        EXPECT_EQ(requests, registry_requests);
    }
}

TEST_F(WaylandProbeTest, FindsNothingWhereNobodyListens)
{
    EXPECT_EQ(app::probe_wayland(1s), WaylandProbe::nothing_there) << "no socket";
    const int stale = bound_socket(false);  // a socket file left behind
    EXPECT_EQ(app::probe_wayland(1s), WaylandProbe::nothing_there) << "a socket file";
    ::close(stale);
}

TEST_F(WaylandProbeTest, FollowsTheClientLibrarysLookUp)
{
    // A bare name lies in XDG_RUNTIME_DIR; "wayland-0" where WAYLAND_DISPLAY is unset.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime != nullptr ? runtime : "";
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    for (const char* name : {"compositor", ""}) {
        SCOPED_TRACE(name);
        if (*name == '\0') {
            ::unsetenv("WAYLAND_DISPLAY");
            path = (folder / "wayland-0").string();
        } else {
            ::setenv("WAYLAND_DISPLAY", name, 1);
        }
        const int listener = bound_socket(true);
        std::thread server([&] {
            const int client = ::accept(listener, nullptr, nullptr);
            std::array<std::uint32_t, 6> requests{};
            ::recv(client, requests.data(), sizeof(requests), MSG_WAITALL);
            send_in_two(client, desktop + done, 0);
            ::close(client);
        });
        EXPECT_EQ(app::probe_wayland(10s), WaylandProbe::compositor);
        server.join();
        ::close(listener);
    }
    if (runtime != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

TEST_F(WaylandProbeTest, LeavesStandardErrorToQtsOwnConnection)
{
    // A name in XDG_RUNTIME_DIR, which is unset: the client library says so on standard error
    // when it connects. The probe finds nothing there and says nothing; Qt's own connection,
    // made next, says what the library says.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime != nullptr ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("WAYLAND_DISPLAY", "compositor", 1);
    testing::internal::CaptureStderr();
    const WaylandProbe found = app::probe_wayland(1s);
    const std::string during_probe = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    wl_display* display = wl_display_connect(nullptr);
    const std::string afterwards = testing::internal::GetCapturedStderr();
    if (display != nullptr) {
        wl_display_disconnect(display);
    }
    if (runtime != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    }
    EXPECT_EQ(found, WaylandProbe::nothing_there);
    EXPECT_EQ(during_probe, "");
    EXPECT_EQ(display, nullptr);
    EXPECT_NE(afterwards.find("XDG_RUNTIME_DIR"), std::string::npos) << afterwards;
}

// A connection handed over in WAYLAND_SOCKET: the probe's end of a socket pair, and the
// compositor's end. WAYLAND_DISPLAY still names a socket where nobody listens.
class HandedOverTest : public WaylandProbeTest {
protected:
    void SetUp() override
    {
        WaylandProbeTest::SetUp();
        connect_pair();
    }
    void TearDown() override
    {
        ::close(ends[0]);
        if (ends[1] >= 0) {
            ::close(ends[1]);
        }
        WaylandProbeTest::TearDown();
    }

    // A new pair, its first end named in WAYLAND_SOCKET. The compositor's end waits at most
    // 10 s for a request, so that a probe which asks nothing fails the test instead of hanging it.
    void connect_pair()
    {
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()), 0);
        const timeval patience{10, 0};
        ASSERT_EQ(::setsockopt(ends[1], SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience)), 0);
        ::setenv("WAYLAND_SOCKET", std::to_string(ends[0]).c_str(), 1);
    }

    std::array<int, 2> ends{-1, -1};
};

// What the compositor at the other end answers wl_display.sync(new_id 2) with, and what the
// probe must make of it.
struct HandedOverAnswer {
    const char* what;
    Words words;
    bool hang_up;
    WaylandProbe expected;
};

const Words handed_over_done = message(2, 0, {7});     // wl_callback.done on id 2
const Words handed_over_release = message(1, 1, {2});  // wl_display.delete_id(2)

// clang-format off
const HandedOverAnswer handed_over_answers[] = {
    {"done, then the release of the callback's id",
     handed_over_done + handed_over_release,                     false, WaylandProbe::answered},
    {"done, and the id never released",
     handed_over_done,                                           false, WaylandProbe::no_answer},
    {"a protocol error",
     message(1, 0, Words{1, 0} + string_argument("bad")),        false, WaylandProbe::no_answer},
    {"an event the client library would miss, before done",
     message(5, 0, {1}) + handed_over_done + handed_over_release, false, WaylandProbe::no_answer},
    {"a hang-up",
     {},                                                         true,  WaylandProbe::no_answer},
    {"silence",
     {},                                                         false, WaylandProbe::no_answer},
};
// clang-format on

TEST_F(HandedOverTest, AsksForARoundTripWithinTheDeadline)
{
    for (const HandedOverAnswer& answer : handed_over_answers) {
        SCOPED_TRACE(answer.what);
        std::array<std::uint32_t, 3> request{};
        std::thread compositor([&] {
            ASSERT_EQ(::recv(ends[1], request.data(), sizeof(request), MSG_WAITALL),
                      static_cast<ssize_t>(sizeof(request)));
            EXPECT_TRUE(send_in_two(ends[1], answer.words, answer.words.size() * 4));
            if (answer.hang_up) {
                ::close(ends[1]);
                ends[1] = -1;
            }
        });
        const bool answers = answer.expected == WaylandProbe::answered;
        EXPECT_EQ(app::probe_wayland(answers ? 10000ms : 300ms), answer.expected);
        compositor.join();
        // wl_display.sync(new_id 2), and nothing else: no registry, which would keep id 2.
        EXPECT_EQ(request, (std::array<std::uint32_t, 3>{1, sized(12, 0), 2}));
        // A fresh pair for the next row.
        ::close(ends[0]);
        if (ends[1] >= 0) {
            ::close(ends[1]);
        }
        connect_pair();
    }
}

TEST_F(HandedOverTest, LeavesWhatFollowsTheRoundTripToTheClientLibrary)
{
    // The answer and the first events meant for the library, all in one write: the probe reads
    // the answer and not a byte more, and leaves the connection open.
    const Words for_the_library =
        message(2, 0, Words{1} + string_argument("wl_compositor") + Words{4});
    const Words sent = handed_over_done + handed_over_release + for_the_library;
    std::thread compositor([&] {
        std::array<std::uint32_t, 3> request{};
        ::recv(ends[1], request.data(), sizeof(request), MSG_WAITALL);
        ::send(ends[1], sent.data(), sent.size() * 4, MSG_NOSIGNAL);
    });
    EXPECT_EQ(app::probe_wayland(10s), WaylandProbe::answered);
    compositor.join();
    EXPECT_NE(::fcntl(ends[0], F_GETFD), -1) << "the handed-over descriptor was closed";
    Words left(for_the_library.size() + 1);
    EXPECT_EQ(::recv(ends[0], left.data(), left.size() * 4, MSG_DONTWAIT),
              static_cast<ssize_t>(for_the_library.size() * 4));
    left.pop_back();
    EXPECT_EQ(left, for_the_library);
}

TEST_F(HandedOverTest, TakesTheDescriptorAsTheClientLibraryReadsIt)
{
    // What the library cannot connect with is nothing there, whatever WAYLAND_DISPLAY names: Qt
    // then fails to connect, and says so, or goes on to another platform.
    const int closed = ::dup(ends[1]);
    ::close(closed);
    const std::string not_open = std::to_string(closed);
    for (const char* value : {"", "socket", "3 ", "0x3", not_open.c_str()}) {
        SCOPED_TRACE(testing::PrintToString(std::string(value)));
        ::setenv("WAYLAND_SOCKET", value, 1);
        EXPECT_EQ(app::probe_wayland(1s), WaylandProbe::nothing_there);
    }
}

}  // namespace
}  // namespace tintora
