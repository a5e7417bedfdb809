/*
 * Wraps read(2) and write(2) so that a call interrupted by a signal (EINTR) is retried. write_all
 * loops until every byte is out, and read_all gathers a descriptor's input until end of file, up
 * to a limit.
 */
#include "posix/io.hpp"

#include <array>
#include <cerrno>

#include <unistd.h>

namespace tintora::posix {

ssize_t read_some(int fd, char* buffer, std::size_t size) noexcept
{
    for (;;) {
        const ssize_t got = ::read(fd, buffer, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

int write_all(int fd, std::string_view bytes) noexcept
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

WholeInput read_all(int fd, std::size_t limit)
{
    WholeInput input;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t count = read_some(fd, buffer.data(), buffer.size());
        if (count < 0) {
            input.error = errno;
            return input;
        }
        if (count == 0) {
            return input;
        }
        // This compares the chunk against the room left rather than adding it to what is held, so
        // the sum cannot overflow: with limit 100 and 90 held, a chunk of 11 is refused.
        if (static_cast<std::size_t>(count) > limit - input.bytes.size()) {
            input.too_large = true;
            return input;
        }
        input.bytes.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

}  // namespace tintora::posix
