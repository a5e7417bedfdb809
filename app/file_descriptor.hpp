#pragma once

#include <unistd.h>

namespace app {

// Closes a POSIX file descriptor (a file's or a socket's) when it goes out of scope. A
// negative one, from a call that failed, is left alone.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    [[nodiscard]] int get() const noexcept { return m_fd; }

private:
    int m_fd;
};

}  // namespace app
