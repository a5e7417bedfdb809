#include "app/licence.hpp"

#include "conversion/number_text.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

// Closes a POSIX file descriptor when it goes out of scope.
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

std::string quoted_path(const std::filesystem::path& file)
{
    return conversion::quote_text(file.string());
}

std::string system_problem(const std::filesystem::path& file, const char* what, int error)
{
    return std::string("cannot ") + what + " the licence file " + quoted_path(file) + ": " +
           std::strerror(error);
}

constexpr bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0U) == 0x80U;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) noexcept
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80U) {
            ++i;
            continue;
        }
        // The range of the second byte narrows for the leads where overlong forms, surrogates
        // (U+D800 to U+DFFF) or values above U+10FFFF would otherwise slip through (RFC 3629,
        // section 4).
        std::size_t length = 0;
        unsigned char second_low = 0x80U;
        unsigned char second_high = 0xBFU;
        if (lead >= 0xC2U && lead <= 0xDFU) {
            length = 2;
        } else if (lead >= 0xE0U && lead <= 0xEFU) {
            length = 3;
            if (lead == 0xE0U) {
                second_low = 0xA0U;
            } else if (lead == 0xEDU) {
                second_high = 0x9FU;
            }
        } else if (lead >= 0xF0U && lead <= 0xF4U) {
            length = 4;
            if (lead == 0xF0U) {
                second_low = 0x90U;
            } else if (lead == 0xF4U) {
                second_high = 0x8FU;
            }
        } else {
            return false;  // 0x80-0xC1 (a stray continuation or overlong lead), 0xF5-0xFF
        }
        if (bytes.size() - i < length) {
            return false;
        }
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < second_low || second > second_high) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if (!is_continuation(static_cast<unsigned char>(bytes[i + k]))) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string unify_line_ends(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

std::filesystem::path licence_path()
{
    std::error_code error;
    // The kernel's link to the running executable already names the real file.
    const std::filesystem::path executable =
        std::filesystem::canonical("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return executable.parent_path() / "LICENSE.txt";
}

LicenceText read_licence(const std::filesystem::path& file)
{
    if (file.empty()) {
        return {{}, "cannot locate the program's own executable to find LICENSE.txt beside it"};
    }
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        return {{}, system_problem(file, "open", errno)};
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) {
        return {{}, system_problem(file, "examine", errno)};
    }
    if (S_ISDIR(status.st_mode)) {
        return {{}, system_problem(file, "read", EISDIR)};
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {{}, system_problem(file, "read", errno)};
        }
        if (count == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    if (!is_valid_utf8(bytes)) {
        return {{}, "the licence file " + quoted_path(file) + " is not valid UTF-8 text"};
    }
    return {unify_line_ends(bytes), {}};
}

}  // namespace app
