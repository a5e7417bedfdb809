#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <sys/types.h>

// Reading and writing file descriptors, again whenever a signal interrupts a call.
namespace tintora::posix {

// One read(2) of up to `size` bytes: what a pipe or terminal has now, or what a file has next.
// The number of bytes read, 0 at the end of the input, or -1 with errno set.
ssize_t read_some(int fd, char* buffer, std::size_t size) noexcept;

// Writes all of `bytes`, however many write(2) calls it takes. 0, or the errno of the failure.
int write_all(int fd, std::string_view bytes) noexcept;

// Everything up to the end of the input, but no more than `limit` bytes.
struct WholeInput {
    std::string bytes;
    int error = 0;           // the errno of a failed read; the bytes are then incomplete
    bool too_large = false;  // more than `limit` bytes: reading stopped there
};
WholeInput read_all(int fd, std::size_t limit);

}  // namespace tintora::posix
