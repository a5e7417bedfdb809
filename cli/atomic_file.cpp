#include "cli/atomic_file.hpp"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

// --- Removal of the temporary file when a signal ends the program ----------------------------

constexpr std::array<int, 5> cleanup_signals = {SIGHUP, SIGINT, SIGPIPE, SIGTERM, SIGXFSZ};

// What the handler reads: the path is written before `temp_registered` is set and the handlers
// are installed, and not changed until they are taken away again. One temporary file at a time.
char temp_path[PATH_MAX];
volatile std::sig_atomic_t temp_registered = 0;
std::array<struct sigaction, cleanup_signals.size()> previous_actions;
std::array<bool, cleanup_signals.size()> handler_installed{};

extern "C" void remove_temp_and_end(int signal_number)
{
    // unlink(2) and raise(3) are async-signal-safe. SA_RESETHAND has put back the default
    // action, so the raised signal ends the program as it would have without us.
    if (temp_registered != 0) {
        ::unlink(temp_path);
    }
    std::raise(signal_number);
}

void register_temp(const std::string& path)
{
    if (temp_registered != 0 || path.size() >= sizeof temp_path) {
        return;  // a path this long could not have been created
    }
    std::memcpy(temp_path, path.c_str(), path.size() + 1);
    temp_registered = 1;
    for (std::size_t i = 0; i < cleanup_signals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = remove_temp_and_end;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        handler_installed[i] = sigaction(cleanup_signals[i], nullptr, &previous_actions[i]) == 0 &&
                               previous_actions[i].sa_handler != SIG_IGN &&
                               sigaction(cleanup_signals[i], &action, nullptr) == 0;
    }
}

void unregister_temp()
{
    if (temp_registered == 0) {
        return;
    }
    for (std::size_t i = 0; i < cleanup_signals.size(); ++i) {
        if (handler_installed[i]) {
            sigaction(cleanup_signals[i], &previous_actions[i], nullptr);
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

std::string error_text(int error)
{
    return std::strerror(error);
}

bool write_all(int fd, std::string_view bytes, int& error)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

AtomicFile::AtomicFile(std::string target, std::string temp, int fd)
    : m_target(std::move(target)), m_temp(std::move(temp)), m_fd(fd)
{
    register_temp(m_temp);
}

AtomicFile::~AtomicFile()
{
    discard();
}

std::unique_ptr<AtomicFile> AtomicFile::create(const std::string& path, std::string& problem)
{
    std::string target = path;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            problem = error_text(EISDIR);
            return nullptr;
        }
        if (!S_ISREG(existing.st_mode)) {
            problem = "not a regular file";
            return nullptr;
        }
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            problem = "the file is read-only";
            return nullptr;
        }
        if (::access(path.c_str(), W_OK) != 0) {
            problem = error_text(errno);
            return nullptr;
        }
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    } else if (errno != ENOENT) {
        problem = error_text(errno);
        return nullptr;
    }
    // A name of our own rather than one made from the target's, which may be as long as a name
    // can be.
    const std::string stem = folder_of(target) + ".tintora-convert-" + std::to_string(::getpid());
    for (int attempt = 0;; ++attempt) {
        std::string temp = stem + "-" + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (exists) {
                ::fchmod(fd, existing.st_mode & 07777);
            }
            return std::unique_ptr<AtomicFile>(new AtomicFile(target, std::move(temp), fd));
        }
        if (errno != EEXIST || attempt == 99) {
            problem = error_text(errno);
            return nullptr;
        }
    }
}

bool AtomicFile::commit(std::string_view contents, std::string& problem)
{
    if (!m_temp_exists) {
        problem = "already written";
        return false;
    }
    int error = 0;
    bool written = write_all(m_fd, contents, error);
    if (written && ::fsync(m_fd) != 0) {
        error = errno;
        written = false;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && written) {
        error = errno;
        written = false;
    }
    if (written && ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        error = errno;
        written = false;
    }
    if (!written) {
        problem = error_text(error);
        discard();
        return false;
    }
    m_temp_exists = false;
    unregister_temp();
    // Make the rename itself durable; a failure here loses nothing that is not already in place.
    const std::string folder = folder_of(m_target);
    const int dir =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AtomicFile::is_same_file(const std::string& other) const
{
    struct stat a {};
    struct stat b {};
    return ::stat(m_target.c_str(), &a) == 0 && ::stat(other.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void AtomicFile::discard() noexcept
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_temp_exists) {
        ::unlink(m_temp.c_str());
        m_temp_exists = false;
        unregister_temp();
    }
}

}  // namespace cli
