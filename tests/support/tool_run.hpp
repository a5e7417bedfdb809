/*
 * Builds an in-memory source over the input and two string sinks, hands them with the arguments to
 * cli::run, and returns its status with the text each sink collected.
 */
#pragma once

#include "cli/batch/byte_stream.hpp"
#include "cli/tool/command_line.hpp"

#include <string>
#include <string_view>
#include <vector>

// tintora-convert run in process, its standard streams in memory.
namespace tintora::test_support {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

inline ToolRun run_tool(const std::vector<std::string_view>& args, std::string_view input = {})
{
    cli::MemorySource in(input);
    cli::StringSink out;
    cli::StringSink err;
    const int status = cli::run(args, {in, out, err});
    return {status, out.text(), err.text()};
}

}  // namespace tintora::test_support
