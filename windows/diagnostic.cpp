/*
 * Writes one diagnostic line to standard error, prefixed with the program name, and flushes it.
 */
#include "windows/diagnostic.hpp"

#include <cstdio>
#include <string>

namespace tintora::windows {

void report(std::string_view message)
{
    const std::string line = std::string(program_name) + ": " + std::string(message) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace tintora::windows
