#pragma once

#include "cli/batch/batch_options.hpp"
#include "cli/batch/byte_stream.hpp"
#include "cli/batch/rows.hpp"

#include <cstdint>
#include <string_view>

namespace tintora::cli {

// As many threads as the machine has cores online, at most max_jobs.
unsigned default_jobs();

struct BatchSummary {
    std::uint64_t converted = 0;
    std::uint64_t rejected = 0;     // lines reported on `err`
    bool input_failed = false;      // reading stopped on an error, reported on `err`
    bool output_failed = false;     // `out` could not be written; reading stopped there
    bool diagnostics_lost = false;  // `err` could not be written: some report was lost
};

// Converts one request per input line: writes the header (batch_header, or difference_header
// for differences, rows.hpp) and then one row per converted line to `out`, in input order, and one
// diagnostic per rejected line to `err`, naming the line:
//   tintora-convert: line 7: unknown source system: "HSL"
// Skips blank and comment lines, and a UTF-8 byte-order mark at the start of the input. Before
// every read that would wait for the input to go on, every line read so far is converted and
// both buffers are flushed, so that an interactive user sees each result at once; and at the
// end. An input that no read can come from (ByteSource::unreadable()) is reported before the
// header, which is then not written.
BatchSummary run_batch(ByteSource& in, OutputBuffer& out, OutputBuffer& err,
                       const BatchOptions& options = {});

}  // namespace tintora::cli
