#pragma once

#include "posix/file_descriptor.hpp"
#include "posix/file_identity.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace tintora::posix {

// A file that is replaced whole or not at all. create() checks the path and makes a temporary
// file in the target's folder at once, so that a path that cannot be written shows before any
// work is done; commit() writes the bytes to the temporary file, flushes them to the disk and
// renames it over the target in one rename(2). Until then the target keeps what it held, or
// stays absent. The target's folder is opened by create() and everything after happens in it by
// the names in it: a folder renamed or moved in the meantime still gets the file, and the
// temporary file is still found and removed.
//
// The target is the path with its symbolic links followed: an existing file keeps the links
// that lead to it, and a link that names no file yet makes the file it names (in that file's
// folder), as writing through the link would. Where the system protects links in sticky
// world-writable folders (fs.protected_symlinks), a link there is followed only as the kernel
// follows it: if the user owns it, or the folder's owner does (root is no exception).
//
// The temporary file is removed whenever it is not committed: on a failure, when the object is
// destroyed, and when a signal whose default action ends the program arrives while it exists
// (the handler removes it and lets the signal end the program as it would have; signals that
// were ignored stay ignored). Only SIGKILL can leave it, as ".tintora-convert-<pid>-<n>.tmp"
// beside the target.
//
// Refused by create(): a folder; an existing file that is not a regular file (a device, a pipe:
// renaming over it would replace it, not write to it); an existing file that the user may not
// write, or that has no write permission for anybody (root too respects a read-only file); a
// file in a sticky folder that the rename could not replace (neither the file nor the folder is
// the user's); and a folder in which no file can be made. A replaced file keeps its permission
// bits and, where the user may give it away (root may), its owner and group; a new file gets
// 0666 less the umask. The temporary file is made for the user alone (0600) and given those
// bits only then: what is meant for its owner alone is never open to others, not for a moment.
class AtomicFile {
public:
    // The file for `path`, or nothing, with the reason in `problem` (such as "Permission
    // denied", "Is a directory" or "No such file or directory").
    static std::unique_ptr<AtomicFile> create(const std::string& path, std::string& problem);

    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Writes `contents` and puts the file in place; false, with the reason in `problem`, if that
    // failed, and then the temporary file is gone and the path is as it was. Call it once.
    bool commit(std::string_view contents, std::string& problem);

    // Whether `other` names the file that commit() would replace (false while it does not
    // exist).
    [[nodiscard]] bool is_same_file(const std::string& other) const;
    // Whether the file that commit() would replace is the file `other` (an open file's, say).
    [[nodiscard]] bool is_same_file(const FileIdentity& other) const;

private:
    AtomicFile(FileDescriptor&& folder, std::string name, std::string temp, int fd);
    void discard() noexcept;

    FileDescriptor m_folder;  // the folder of the file replaced, symbolic links resolved
    std::string m_name;       // the file replaced: its name in m_folder
    std::string m_temp;       // the temporary file's name in m_folder
    FileDescriptor m_fd;
    bool m_temp_exists = true;
};

}  // namespace tintora::posix
