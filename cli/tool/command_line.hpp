#pragma once

#include "cli/batch/byte_stream.hpp"

#include <span>
#include <string>
#include <string_view>

namespace tintora::cli {

// Exit statuses of tintora-convert.
inline constexpr int exit_converted = 0;  // every colour was converted
inline constexpr int exit_rejected = 1;   // some colour was rejected; the others were converted
inline constexpr int exit_usage = 2;  // bad command line, or a file could not be read or written

struct StandardStreams {
    ByteSource& in;
    ByteSink& out;
    ByteSink& err;
};

// The text of --help.
std::string help_text();

// The whole tool: `args` are the command-line arguments after the program name. Returns the
// exit status. Reads `streams.in` only for --batch without a FILE or with "-".
int run(std::span<const std::string_view> args, const StandardStreams& streams);

}  // namespace tintora::cli
