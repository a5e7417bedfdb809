#pragma once

#include "cli/batch/line_reader.hpp"
#include "diagram/chromaticity_diagram.hpp"

#include <cstddef>

namespace tintora::cli {

// How a batch is converted.
struct BatchOptions {
    bool checked = true;  // range-test the values, as RUN does
    // Lines of two colours and how far apart they are (difference.hpp), not conversions.
    bool difference = false;
    // Lines up to this many bytes, not counting the line break, are read; a longer one is
    // reported with this number.
    std::size_t max_line_length = LineReader::default_max_length;
    std::size_t buffer_size = LineReader::default_buffer_size;
    // Threads that convert blocks of lines side by side; 1 converts every line on the caller's
    // thread. The output is the same byte for byte.
    unsigned jobs = 1;
    // Gets every converted colour, in input order, whatever the number of threads.
    diagram::ChromaticityDiagram* diagram = nullptr;
};

// The most threads --jobs takes.
inline constexpr unsigned max_jobs = 64;

}  // namespace tintora::cli
