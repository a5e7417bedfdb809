#pragma once

#include "posix/file_descriptor.hpp"
#include "posix/file_identity.hpp"

#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace tintora::posix {

// A file that is replaced whole or not at all. create() checks the path and makes the new file in
// the target's folder at once, so that a path that cannot be written shows before any work is
// done; commit() writes the bytes, flushes them to the disk and renames the file over the target
// in one rename(2). Until then the target keeps what it held, or stays absent. The target's folder
// is opened by create() and everything after happens in it by the names in it: a folder renamed or
// moved in the meantime still gets the file.
//
// The new file has no name that anybody else could open, replace, remove or take first until it is
// whole and about to be renamed: create() makes it nameless in the folder (O_TMPFILE), held by
// its descriptor alone, and commit() gives it a name of the kernel's random bytes
// (".tintora-convert-<32 hex digits>.tmp") only once it is written and flushed, then renames it.
// Where the folder's file system makes no nameless file, create() checks only that a file can be
// made in the folder, and commit() makes it under such a random name, taken with O_EXCL (another
// name is drawn if it exists). Either way the name holds the file only for the moment of the
// rename, and the rename goes ahead only if the name still holds the very file written (its device
// and inode, against the open descriptor); after it, the target is checked to be that file too.
//
// The target is the path with its symbolic links followed: an existing file keeps the links
// that lead to it, and a link that names no file yet makes the file it names (in that file's
// folder), as writing through the link would. Where the system protects links in sticky
// world-writable folders (fs.protected_symlinks), a link there is followed only as the kernel
// follows it: if the user owns it, or the folder's owner does (root is no exception).
//
// Whatever fails, commit() removes the name it gave (when the name still holds its own file) and
// says so if it could not: the problem then names the temporary file left. A signal whose default
// action ends the program and that arrives while the name exists removes it too (the handler
// removes it and lets the signal end the program as it would have; signals that were ignored stay
// ignored). Only SIGKILL at that moment can leave it.
//
// Refused by create(): a folder; an existing file that is not a regular file (a device, a pipe:
// renaming over it would replace it, not write to it); an existing file that the user may not
// write, or that has no write permission for anybody (root too respects a read-only file); a
// file in a sticky folder that the rename could not replace (neither the file nor the folder is
// the user's); and a folder in which no file can be made. A replaced file keeps its permission
// bits and, where the user may give it away (root may), its owner and group; a new file gets
// 0666 less the umask. The new file is made for the user alone (0600) and given those bits only
// then: what is meant for its owner alone is never open to others, not for a moment.
class AtomicFile {
public:
    // The file for `path`, or nothing, with the reason in `problem` (such as "Permission
    // denied", "Is a directory" or "No such file or directory").
    static std::unique_ptr<AtomicFile> create(const std::string& path, std::string& problem);

    ~AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Writes `contents` and puts the file in place; false, with the reason in `problem`, if that
    // failed, and then the path is as it was (unless another process put its own file in the
    // temporary file's place as it was renamed: the problem says so) and no temporary file is
    // left (unless it could not be removed: the problem names it). Call it once.
    bool commit(std::string_view contents, std::string& problem);

    // Whether `other` names the file that commit() would replace (false while it does not
    // exist).
    [[nodiscard]] bool is_same_file(const std::string& other) const;
    // Whether the file that commit() would replace is the file `other` (an open file's, say).
    [[nodiscard]] bool is_same_file(const FileIdentity& other) const;

private:
    // What the new file is given before it is written: its mode and, for a replaced file, the
    // replaced file's owner and group.
    struct Ownership {
        mode_t mode;
        bool replaces;  // a file is replaced: owner and group are its
        uid_t owner;
        gid_t group;
    };

    AtomicFile(FileDescriptor&& folder, std::string name, Ownership ownership, int nameless);
    // Gives the new file open as `fd` its mode, and its owner and group where it replaces a file.
    void give_ownership(int fd) const;
    // The new file under a temporary name of its own in the folder, which `temp` gets: the
    // nameless file linked there, or a file made there. Its descriptor, or -1 with the errno in
    // `error`.
    int name_new_file(std::string& temp, int& error);
    // Removes the temporary name `temp` if it still holds `file`; adds to `problem` that it is
    // left where it cannot be removed.
    void remove_temp(const std::string& temp, const FileIdentity& file, std::string& problem);

    FileDescriptor m_folder;  // the folder of the file replaced, symbolic links resolved
    std::string m_name;       // the file replaced: its name in m_folder
    Ownership m_ownership;
    FileDescriptor m_nameless;  // the new file without a name, or -1 where none can be made
    bool m_committed = false;
};

}  // namespace tintora::posix
