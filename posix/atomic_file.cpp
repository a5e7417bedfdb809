#include "posix/atomic_file.hpp"

#include "posix/io.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintora::posix {
namespace {

// --- Removal of the temporary file when a signal ends the program ----------------------------

// Every signal whose default action ends the program, but SIGKILL and SIGSTOP, which cannot be
// caught: the standard ones, then the real-time ones (SIGRTMIN to SIGRTMAX, which are not
// constants).
constexpr std::array standard_ending_signals = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,  SIGBUS,  SIGFPE,
    SIGUSR1,   SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,  SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS,  SIGSTKFLT};

std::vector<int> ending_signals()
{
    std::vector<int> signals(standard_ending_signals.begin(), standard_ending_signals.end());
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
        signals.push_back(s);
    }
    return signals;
}

constexpr int max_signal = NSIG;  // one more than the highest signal number

// What the handler reads: the folder and the name in it are written before `temp_registered`
// is set and the handlers are installed, and not changed until they are taken away again. One
// temporary file at a time.
int temp_folder = -1;
char temp_name[NAME_MAX + 1];
volatile std::sig_atomic_t temp_registered = 0;
std::array<struct sigaction, max_signal> previous_actions;
std::array<bool, max_signal> handler_installed{};

// Whether the signal is the fault of an instruction, which runs again when the handler returns
// and so raises the signal again by itself: SIGSEGV, SIGBUS, SIGILL or SIGFPE that the kernel
// raised for the thread's own instruction, with a positive si_code (the fault's code, such as
// SEGV_MAPERR, or SI_KERNEL for a general protection fault). No other process can send a
// positive si_code (kill(2) gives SI_USER, sigqueue(3) SI_QUEUE, tgkill(2) SI_TKILL, and
// rt_sigqueueinfo(2) refuses the rest), and a POSIX timer gives SI_TIMER, all of them 0 or
// less. What the kernel sends on its own for other reasons (an interval timer's SIGALRM,
// SIGVTALRM and SIGPROF, the CPU-time limit's SIGXCPU, a terminal's SIGINT, SIGQUIT and
// SIGHUP) has SI_KERNEL too, but is no fault and does not come again; neither does a memory
// error reported before anything used the memory (BUS_MCEERR_AO) nor another signal whose
// si_code is a fault's, such as SIGTRAP after a breakpoint (TRAP_BRKPT), or SIGSYS.
bool comes_again(int signal_number, const siginfo_t* info) noexcept
{
    if (info == nullptr || info->si_code <= 0) {
        return false;
    }
    return signal_number == SIGSEGV || signal_number == SIGILL || signal_number == SIGFPE ||
           (signal_number == SIGBUS && info->si_code != BUS_MCEERR_AO);
}

extern "C" void remove_temp_and_end(int signal_number, siginfo_t* info, void* /*context*/)
{
    const int saved_errno = errno;
    // unlinkat(2), sigaction(2) and raise(3) are async-signal-safe.
    if (temp_registered != 0) {
        ::unlinkat(temp_folder, temp_name, 0);
    }
    // The action the program had before, the default one unless it was a sanitizer's.
    sigaction(signal_number, &previous_actions[static_cast<std::size_t>(signal_number)], nullptr);
    // A fault comes again when the handler returns, now to that action, which then sees the
    // instruction and the address at fault. Any other signal is sent again: it waits, blocked,
    // until the handler returns.
    if (!comes_again(signal_number, info)) {
        std::raise(signal_number);
    }
    errno = saved_errno;
}

void register_temp(int folder, const std::string& name)
{
    if (temp_registered != 0 || name.size() >= sizeof temp_name) {
        return;  // a name this long could not have been created
    }
    temp_folder = folder;
    std::memcpy(temp_name, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // both written before the handler looks
    temp_registered = 1;
    for (const int s : ending_signals()) {
        if (s >= max_signal) {
            continue;
        }
        const auto i = static_cast<std::size_t>(s);
        struct sigaction action {};
        action.sa_sigaction = remove_temp_and_end;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        handler_installed[i] = sigaction(s, nullptr, &previous_actions[i]) == 0 &&
                               previous_actions[i].sa_handler != SIG_IGN &&
                               sigaction(s, &action, nullptr) == 0;
    }
}

void unregister_temp()
{
    if (temp_registered == 0) {
        return;
    }
    for (std::size_t i = 0; i < handler_installed.size(); ++i) {
        if (handler_installed[i]) {
            sigaction(static_cast<int>(i), &previous_actions[i], nullptr);
            handler_installed[i] = false;
        }
    }
    temp_registered = 0;
}

// --- Paths -----------------------------------------------------------------------------------

// The folder part of a path, with its final "/", or empty for a name in the current folder.
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The folder part as a path that can be opened or stat'ed: "." for the current folder.
std::string folder_path(const std::string& path)
{
    const std::string folder = folder_of(path);
    return folder.empty() ? std::string(".") : folder;
}

// The folder of `path`, opened for working in it by names (openat(2), renameat(2),
// unlinkat(2)), whatever it is called later: O_PATH, which needs no permission to read the
// folder, only to search it, as making a file in it does.
int open_folder_of(const std::string& path)
{
    return ::open(folder_path(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

std::string error_text(int error)
{
    return std::strerror(error);
}

// The file mode creation mask, which open(2) takes away from the mode it gives a new file. Read
// from /proc/self/status (Linux 4.7 and later), which leaves it alone; umask(2) can read it only
// by changing it for a moment, in which another thread could make a file.
mode_t creation_mask()
{
    const FileDescriptor status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    if (status.get() >= 0) {
        const WholeInput text = read_all(status.get(), 64 * 1024);
        constexpr std::string_view label = "\nUmask:\t";
        const std::size_t at = text.bytes.find(label);
        mode_t mask = 0;
        if (at != std::string::npos) {
            const char* const digits = text.bytes.data() + at + label.size();
            const auto [end, ec] =
                std::from_chars(digits, text.bytes.data() + text.bytes.size(), mask, 8);
            if (ec == std::errc{} && end != digits) {
                return mask & 0777;
            }
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Whether the kernel keeps processes from following links that others own in sticky
// world-writable folders (fs.protected_symlinks); where that cannot be read, it is taken to.
bool symlinks_protected()
{
    const FileDescriptor setting(::open("/proc/sys/fs/protected_symlinks", O_RDONLY | O_CLOEXEC));
    char value = '1';
    return setting.get() < 0 || read_some(setting.get(), &value, 1) != 1 || value != '0';
}

// Whether the rules of a sticky folder stop this process from removing or replacing a name in
// it that `owner` owns: only the name's owner, the folder's owner and root may.
bool sticky_forbids(const struct stat& folder, uid_t owner)
{
    const uid_t user = ::geteuid();
    return (folder.st_mode & S_ISVTX) != 0 && user != 0 && user != owner && user != folder.st_uid;
}

// The user whose rights the kernel checks in file access: the file-system user ID, which is the
// effective one unless setfsuid(2) set it apart. setfsuid(2) given an ID that is no user's (-1)
// changes nothing and returns the current one.
uid_t filesystem_uid()
{
    return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
}

// Whether the kernel, where fs.protected_symlinks is set, refuses to follow the symbolic link
// `link` in `folder` (the rule of may_follow_link() in fs/namei.c): in a folder that is both
// sticky and world-writable, a link is followed only by its owner, or when its owner owns the
// folder too. Root is held to it as well.
bool link_protected(const struct stat& folder, const struct stat& link)
{
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) {
        return false;
    }
    return link.st_uid != filesystem_uid() && link.st_uid != folder.st_uid;
}

// The file that a path names once its symbolic links are followed, for a path whose links lead
// to no file (stat(2) gave ENOENT): the name the last link gives, which does not exist yet. The
// links are read one by one, as the kernel would follow them, at most 40 (ELOOP beyond).
std::optional<std::string> follow_dangling_links(const std::string& path, int& error)
{
    std::string name = path;
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat link {};
        if (::lstat(name.c_str(), &link) != 0) {
            if (errno == ENOENT) {
                return name;  // the name the file will have
            }
            error = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(link.st_mode)) {
            error = ENOENT;  // it exists after all: stat(2) and lstat(2) disagree
            return std::nullopt;
        }
        struct stat folder {};
        if (::stat(folder_path(name).c_str(), &folder) != 0) {
            error = errno;
            return std::nullopt;
        }
        if (link_protected(folder, link) && symlinks_protected()) {
            error = EACCES;  // as the kernel refuses to follow it
            return std::nullopt;
        }
        std::vector<char> text(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 2);
        const ssize_t length = ::readlink(name.c_str(), text.data(), text.size());
        if (length < 0) {
            error = errno;
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) >= text.size()) {
            error = ENAMETOOLONG;  // the link changed while it was read
            return std::nullopt;
        }
        const std::string target(text.data(), static_cast<std::size_t>(length));
        name = target.starts_with('/') ? target : folder_of(name) + target;
    }
    error = ELOOP;
    return std::nullopt;
}

// Why an existing file at `path` (stat'ed as `existing`) cannot be replaced, or nothing.
std::optional<std::string> unreplaceable(const std::string& path, const struct stat& existing)
{
    if (S_ISDIR(existing.st_mode)) {
        return error_text(EISDIR);
    }
    if (!S_ISREG(existing.st_mode)) {
        return "not a regular file";
    }
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return "the file is read-only";
    }
    if (::access(path.c_str(), W_OK) != 0) {
        return error_text(errno);
    }
    return std::nullopt;
}

// --- The new file and its temporary name -----------------------------------------------------

constexpr std::string_view temp_prefix = ".tintora-convert-";
constexpr std::size_t random_bytes = 16;

// `size` bytes from the kernel's random source: getrandom(2), or /dev/urandom where a system
// call filter refuses it. 0, or the errno of the failure.
int fill_random(unsigned char* bytes, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::getrandom(bytes + got, size - got, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n < 0 && errno != ENOSYS) {
                return errno;
            }
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    if (got == size) {
        return 0;
    }
    const FileDescriptor source(::open("/dev/urandom", O_RDONLY | O_CLOEXEC));
    if (source.get() < 0) {
        return errno;
    }
    while (got < size) {
        const ssize_t n = read_some(source.get(), reinterpret_cast<char*>(bytes) + got, size - got);
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

// A name for the temporary file that nobody can guess: ".tintora-convert-" and 128 random bits
// in hexadecimal. Empty, with the errno in `error`, where no random bytes can be had.
std::string random_temp_name(int& error)
{
    std::array<unsigned char, random_bytes> bytes{};
    error = fill_random(bytes.data(), bytes.size());
    if (error != 0) {
        return {};
    }
    constexpr char digits[] = "0123456789abcdef";
    std::string name(temp_prefix);
    for (const unsigned char b : bytes) {
        name += digits[b >> 4];
        name += digits[b & 0xf];
    }
    return name + ".tmp";
}

// How often a name is drawn again because it exists: never, unless the random source is broken.
constexpr int name_attempts = 16;

// The path under which an open file can be linked into a folder by linkat(2) with
// AT_SYMLINK_FOLLOW (AT_EMPTY_PATH would need CAP_DAC_READ_SEARCH).
std::string descriptor_path(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// A file without a name in `folder` (O_TMPFILE), open for writing, for the user alone; -1 with
// errno set where it cannot be made. A file system that makes no such file (EOPNOTSUPP, or EISDIR
// from a kernel that does not know O_TMPFILE), or a system where it could not be given a name
// later (no /proc), gives -1 with errno 0.
int make_nameless(int folder)
{
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR) {
            errno = 0;
        }
        return -1;
    }
    struct stat by_path {};
    const std::optional<FileIdentity> file = identity_of_descriptor(fd);
    if (!file || ::stat(descriptor_path(fd).c_str(), &by_path) != 0 ||
        identity_of(by_path) != *file) {
        ::close(fd);
        errno = 0;
        return -1;
    }
    return fd;
}

// Writes `contents` to `fd` and flushes them to the disk: 0, or the errno of the failure.
int write_and_flush(int fd, std::string_view contents)
{
    const int error = write_all(fd, contents);
    return error != 0 ? error : ::fsync(fd) != 0 ? errno : 0;
}

// Whether `name` in `folder` is, itself and no link to it, the file `file`.
bool holds(int folder, const std::string& name, const FileIdentity& file)
{
    struct stat status {};
    return ::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
           identity_of(status) == file;
}

}  // namespace

AtomicFile::AtomicFile(FileDescriptor&& folder, std::string name, Ownership ownership, int nameless)
    : m_folder(folder.release()), m_name(std::move(name)), m_ownership(ownership),
      m_nameless(nameless)
{
}

void AtomicFile::give_ownership(int fd) const
{
    if (m_ownership.replaces) {
        // The owner first: giving a file away clears its set-user-ID bits. A user who may not
        // give it away may still give it the group, if a group of theirs.
        [[maybe_unused]] const bool given =
            ::fchown(fd, m_ownership.owner, m_ownership.group) == 0 ||
            ::fchown(fd, static_cast<uid_t>(-1), m_ownership.group) == 0;
    }
    // A file system that keeps no modes (FAT) may refuse; its files all show one mode.
    ::fchmod(fd, m_ownership.mode);
}

std::unique_ptr<AtomicFile> AtomicFile::create(const std::string& path, std::string& problem)
{
    std::string target = path;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        if (const std::optional<std::string> why = unreplaceable(path, existing)) {
            problem = *why;
            return nullptr;
        }
        // The name the file has in its folder, where the rename must happen.
        char* real = ::realpath(path.c_str(), nullptr);
        if (real == nullptr) {
            problem = error_text(errno);
            return nullptr;
        }
        target = real;
        std::free(real);
    } else if (errno == ENOENT) {
        int error = 0;
        const std::optional<std::string> name = follow_dangling_links(path, error);
        if (!name) {
            problem = error_text(error);
            return nullptr;
        }
        target = *name;
    } else {
        problem = error_text(errno);
        return nullptr;
    }
    // From here on everything happens in the folder, by the names in it: renamed or moved while
    // the program runs, it still gets the file.
    FileDescriptor folder(open_folder_of(target));
    if (folder.get() < 0) {
        problem = error_text(errno);
        return nullptr;
    }
    std::string name = target.substr(folder_of(target).size());
    if (exists) {
        // A file that has no name any more (open, but removed) has nowhere to be put.
        struct stat found {};
        if (::fstatat(folder.get(), name.c_str(), &found, 0) != 0 ||
            identity_of(found) != identity_of(existing)) {
            problem = "the file has no name of its own any more";
            return nullptr;
        }
        struct stat folder_status {};
        if (::fstat(folder.get(), &folder_status) == 0 &&
            sticky_forbids(folder_status, existing.st_uid)) {
            problem = error_text(EPERM);  // as rename(2) would say at the end
            return nullptr;
        }
    }
    // The mode the file ends with: the replaced file's, or the one open(2) gives a new file.
    const Ownership ownership{exists ? existing.st_mode & 07777 : 0666 & ~creation_mask(), exists,
                              existing.st_uid, existing.st_gid};
    const int nameless = make_nameless(folder.get());
    // Where the file system makes no nameless file, the file is made by name at the end, which
    // takes what faccessat(2) asks for.
    if (nameless < 0 &&
        (errno != 0 || ::faccessat(folder.get(), ".", W_OK | X_OK, AT_EACCESS) != 0)) {
        problem = error_text(errno);
        return nullptr;
    }
    std::unique_ptr<AtomicFile> file(
        new AtomicFile(std::move(folder), std::move(name), ownership, nameless));
    if (nameless >= 0) {
        file->give_ownership(nameless);
    }
    return file;
}

int AtomicFile::name_new_file(std::string& temp, int& error)
{
    const bool nameless = m_nameless.get() >= 0;
    for (int attempt = 1;; ++attempt) {
        temp = random_temp_name(error);
        if (error != 0) {
            return -1;
        }
        // Known to the signal handler before it exists, so that no signal finds it unknown; no
        // other file can have a name that nobody could guess.
        register_temp(m_folder.get(), temp);
        if (nameless) {
            if (::linkat(AT_FDCWD, descriptor_path(m_nameless.get()).c_str(), m_folder.get(),
                         temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                return m_nameless.release();
            }
        } else {
            const int fd = ::openat(m_folder.get(), temp.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                return fd;
            }
        }
        error = errno;
        unregister_temp();
        if (error != EEXIST || attempt == name_attempts) {
            return -1;
        }
    }
}

void AtomicFile::remove_temp(const std::string& temp, const FileIdentity& file,
                             std::string& problem)
{
    struct stat status {};
    int error = 0;
    if (::fstatat(m_folder.get(), temp.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        error = errno == ENOENT ? 0 : errno;
    } else if (identity_of(status) == file && ::unlinkat(m_folder.get(), temp.c_str(), 0) != 0) {
        error = errno;
    }
    // A file that took the name in the meantime is not this one's to remove.
    unregister_temp();
    if (error != 0) {
        problem += "; its temporary file " + temp + " is left in the folder: " + error_text(error);
    }
}

bool AtomicFile::commit(std::string_view contents, std::string& problem)
{
    if (m_committed) {
        problem = "already written";
        return false;
    }
    m_committed = true;
    const bool nameless = m_nameless.get() >= 0;
    // The nameless file is written and flushed while nobody can reach it, and named after; a file
    // made by name is made first.
    int error = nameless ? write_and_flush(m_nameless.get(), contents) : 0;
    std::string temp;
    FileDescriptor file(error == 0 ? name_new_file(temp, error) : -1);
    if (file.get() < 0) {
        problem = error_text(error);
        return false;  // no name given: nothing to remove
    }
    const std::optional<FileIdentity> identity = identity_of_descriptor(file.get());
    if (!identity) {
        error = errno;
        ::unlinkat(m_folder.get(), temp.c_str(), 0);  // just made: this file's name
        unregister_temp();
        problem = error_text(error);
        return false;
    }
    if (!nameless) {
        give_ownership(file.get());
        error = write_and_flush(file.get(), contents);
    }
    // A failure to close is a failure to write, too.
    if (const int closed = file.close(); error == 0) {
        error = closed;
    }
    if (error == 0 && !holds(m_folder.get(), temp, *identity)) {
        // Another file in its place, which is not for this one to remove or rename.
        unregister_temp();
        problem =
            "another file took the place of its temporary file " + temp + "; nothing was renamed";
        return false;
    }
    if (error == 0 &&
        ::renameat(m_folder.get(), temp.c_str(), m_folder.get(), m_name.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        problem = error_text(error);
        remove_temp(temp, *identity, problem);
        return false;
    }
    unregister_temp();
    if (!holds(m_folder.get(), m_name, *identity)) {
        problem = "another file took the place of its temporary file " + temp +
                  " as it was renamed, and is in the file's place now";
        return false;
    }
    // Make the rename itself durable; a failure here loses nothing that is not already in place.
    // That takes a descriptor open for reading, which a folder the user may not read cannot
    // give.
    const FileDescriptor readable(
        ::openat(m_folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.get() >= 0) {
        ::fsync(readable.get());
    }
    return true;
}

bool AtomicFile::is_same_file(const std::string& other) const
{
    struct stat status {};
    return ::stat(other.c_str(), &status) == 0 && is_same_file(identity_of(status));
}

bool AtomicFile::is_same_file(const FileIdentity& other) const
{
    struct stat status {};
    return ::fstatat(m_folder.get(), m_name.c_str(), &status, 0) == 0 &&
           identity_of(status) == other;
}

}  // namespace tintora::posix
