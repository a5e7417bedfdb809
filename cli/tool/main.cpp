// tintora-convert: the conversion of the desktop program, for one colour or a stream of them.
#include "cli/batch/byte_stream.hpp"
#include "cli/tool/command_line.hpp"

#include <string_view>
#include <vector>

#include <unistd.h>

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    tintora::cli::FileSource in(STDIN_FILENO);
    tintora::cli::FileSink out(STDOUT_FILENO);
    tintora::cli::FileSink err(STDERR_FILENO);
    return tintora::cli::run(args, {in, out, err});
}
