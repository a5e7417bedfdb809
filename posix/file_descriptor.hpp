#pragma once

#include <cerrno>

#include <unistd.h>

namespace tintora::posix {

// Closes a POSIX file descriptor (a file's or a socket's) when it goes out of scope. A
// negative one, from a call that failed, is left alone.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close(); }
    [[nodiscard]] int get() const noexcept { return m_fd; }
    // Gives the descriptor up without closing it: the caller owns it now.
    [[nodiscard]] int release() noexcept
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

    // Closes it now: 0, or the errno of a failed close(2), which a file's last written bytes
    // may report. Closed or not, the descriptor is let go.
    int close() noexcept
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int m_fd;
};

}  // namespace tintora::posix
