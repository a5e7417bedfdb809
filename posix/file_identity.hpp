#pragma once

#include <cstdint>
#include <optional>

namespace posix {

// Where a file lies: its device and its inode, as stat(2) gives them. Two names, links or
// descriptors with the same identity are the same file.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file an open descriptor refers to, or nothing if fstat(2) fails.
std::optional<FileIdentity> identity_of_descriptor(int fd);

}  // namespace posix
