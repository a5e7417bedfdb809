#include "app/wayland_probe.hpp"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using app::WaylandProbe;

// The second word of a Wayland message: its size in bytes above, its opcode below.
constexpr std::uint32_t sized(std::uint32_t size, std::uint32_t opcode)
{
    return size << 16 | opcode;
}

// What a stand-in for a compositor sends once it has read the client's request, and what the
// probe must make of it. The bytes go out in two writes, split after `split` bytes.
struct Answer {
    const char* what;
    std::vector<std::uint32_t> words;
    std::size_t split;
    bool hang_up;  // close the connection after writing, instead of keeping it open
    WaylandProbe expected;
};

// clang-format off
const Answer answers[] = {
    {"the callback's done event",
     {2, sized(12, 0), 7},                                  12, false, WaylandProbe::compositor},
    {"done, then the display deletes the callback's id",
     {2, sized(12, 0), 7, 1, sized(12, 1), 2},              24, true,  WaylandProbe::compositor},
    {"done, arriving in two pieces",
     {2, sized(12, 0), 7},                                  6,  false, WaylandProbe::compositor},
    {"another event before done",
     {1, sized(12, 1), 5, 2, sized(12, 0), 7},              14, false, WaylandProbe::compositor},
    {"a protocol error: wl_display.error(1, 0, \"bad\")",
     {1, sized(24, 0), 1, 0, 4, 0x00646162},                24, false, WaylandProbe::no_answer},
    {"the connection closed at once",
     {},                                                    0,  true,  WaylandProbe::no_answer},
    {"a message shorter than its header",
     {2, sized(4, 0)},                                      8,  false, WaylandProbe::no_answer},
    {"nothing at all",
     {},                                                    0,  false, WaylandProbe::no_answer},
};
// clang-format on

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

TEST_F(WaylandProbeTest, TellsACompositorFromSomethingElse)
{
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        const int listener = bound_socket(true);
        std::array<std::uint32_t, 3> request{};
        std::thread server([&] {
            const int client = ::accept(listener, nullptr, nullptr);
            ASSERT_GE(client, 0);
            ASSERT_EQ(::recv(client, request.data(), sizeof(request), MSG_WAITALL),
                      static_cast<ssize_t>(sizeof(request)));
            const auto* bytes = reinterpret_cast<const char*>(answer.words.data());
            const std::size_t size = answer.words.size() * sizeof(std::uint32_t);
            ASSERT_EQ(::send(client, bytes, answer.split, MSG_NOSIGNAL),
                      static_cast<ssize_t>(answer.split));
            if (size > answer.split) {
                // The probe may have made up its mind and gone: no check on this write.
                std::this_thread::sleep_for(20ms);
                ::send(client, bytes + answer.split, size - answer.split, MSG_NOSIGNAL);
            }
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
        // wl_display.sync(new_id 2): the one request a round trip needs.
        EXPECT_EQ(request, (std::array<std::uint32_t, 3>{1, sized(12, 0), 2}));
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
            std::array<std::uint32_t, 3> request{};
            ::recv(client, request.data(), sizeof(request), MSG_WAITALL);
            const std::array<std::uint32_t, 3> done{2, sized(12, 0), 1};
            ::send(client, done.data(), sizeof(done), MSG_NOSIGNAL);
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

    // A connection handed over by the parent is the program's own: the probe leaves it alone.
    ::setenv("WAYLAND_SOCKET", "1000", 1);
    EXPECT_EQ(app::probe_wayland(1s), WaylandProbe::compositor);
    ::unsetenv("WAYLAND_SOCKET");
}

}  // namespace
