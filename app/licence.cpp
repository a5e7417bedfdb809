#include "app/licence.hpp"

#include "posix/file_descriptor.hpp"
#include "posix/io.hpp"
#include "text/quote.hpp"
#include "text/utf8.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tintora::app {
namespace {

std::string quoted_path(const std::filesystem::path& file)
{
    return text::quote_text(file.string());
}

std::string system_problem(const std::filesystem::path& file, const char* what, int error)
{
    return std::string("cannot ") + what + " the licence file " + quoted_path(file) + ": " +
           std::strerror(error);
}

}  // namespace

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
    // The kernel's link to the running executable, resolved to the real file. realpath() rather
    // than std::filesystem::canonical(), which walks the path a component at a time and brings
    // some 180 KiB of the C++ library's code into the program's memory for it.
    const std::unique_ptr<char, decltype(&std::free)> executable(
        ::realpath("/proc/self/exe", nullptr), &std::free);
    if (executable == nullptr) {
        return {};
    }
    // An absolute path with no "." or ".." left in it: its folder ends at the last slash.
    const std::string_view real(executable.get());
    return std::filesystem::path(std::string(real.substr(0, real.rfind('/') + 1)) + "LICENSE.txt");
}

LicenceText read_licence(const std::filesystem::path& file)
{
    if (file.empty()) {
        return {{}, "cannot locate the program's own executable to find LICENSE.txt beside it"};
    }
    // Without O_NONBLOCK, opening a FIFO would wait for a writer; what is opened is looked at
    // before a byte is read.
    const posix::FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
    if (!S_ISREG(status.st_mode)) {
        return {{},
                "the licence file " + quoted_path(file) +
                    " is not a regular file (a device, FIFO or socket)"};
    }
    const std::string too_large = "the licence file " + quoted_path(file) + " is larger than " +
                                  std::to_string(max_licence_bytes / (1024 * 1024)) + " MiB";
    if (status.st_size > static_cast<off_t>(max_licence_bytes)) {
        return {{}, too_large};
    }
    // The size can change while the file is read; the limit holds for what is read.
    const posix::WholeInput input = posix::read_all(fd.get(), max_licence_bytes);
    if (input.error != 0) {
        return {{}, system_problem(file, "read", input.error)};
    }
    if (input.too_large) {
        return {{}, too_large};
    }
    const std::string& bytes = input.bytes;
    if (!text::is_valid_utf8(bytes)) {
        return {{}, "the licence file " + quoted_path(file) + " is not valid UTF-8 text"};
    }
    return {unify_line_ends(bytes), {}};
}

}  // namespace tintora::app
