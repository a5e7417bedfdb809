/*
 * Derives a FileIdentity from what stat(2) gives, either from a status already at hand or by
 * calling fstat(2) on a descriptor.
 */
#include "posix/file_identity.hpp"

#include <sys/stat.h>

namespace tintora::posix {

FileIdentity identity_of(const struct stat& status) noexcept
{
    // Both fields are cast to 64 bits, whatever the widths of dev_t and ino_t.
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileIdentity> identity_of_descriptor(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        return std::nullopt;
    }
    return identity_of(status);
}

}  // namespace tintora::posix
