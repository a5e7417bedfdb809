#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tintora::app {

// The licence text as the program prints it at start, or why it could not be had.
struct LicenceText {
    std::string text;     // line ends made "\n"; a byte-order mark at the start is kept
    std::string problem;  // empty when the text was read
    [[nodiscard]] bool ok() const noexcept { return problem.empty(); }
};

// CR LF and lone CR become LF; everything else is kept as it is.
[[nodiscard]] std::string unify_line_ends(std::string_view text);

// "LICENSE.txt" in the folder of the real executable, symbolic links followed. Empty if the
// executable cannot be located.
[[nodiscard]] std::filesystem::path licence_path();

// The largest licence file read; a licence text is a few kilobytes.
inline constexpr std::size_t max_licence_bytes = 1024 * 1024;

// Reads the file whole, checks it is UTF-8 and unifies its line ends. Only a regular file (links
// followed) of at most max_licence_bytes is read: a FIFO, a device or a huge file is refused
// without waiting on it or reading it all.
[[nodiscard]] LicenceText read_licence(const std::filesystem::path& file);

}  // namespace tintora::app
