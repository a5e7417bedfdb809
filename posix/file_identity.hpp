#pragma once

#include <cstdint>
#include <optional>

struct stat;

namespace tintora::posix {

// Where a file lies: its device and its inode, as stat(2) gives them. Two names, links or
// descriptors with the same identity are the same file.
struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity in what stat(2), lstat(2) or fstat(2) gave.
FileIdentity identity_of(const struct stat& status) noexcept;

// The identity of the file an open descriptor refers to, or nothing if fstat(2) fails.
std::optional<FileIdentity> identity_of_descriptor(int fd);

}  // namespace tintora::posix
