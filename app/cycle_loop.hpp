#pragma once

#include "app/program_state.hpp"

namespace tintora::app {

// Runs cycles of start window, conversion and output window while the state's RetryFlag is 1.
// Needs a QApplication. Returns when a cycle ends without "ReTry".
void run_cycles(ProgramState& state);

}  // namespace tintora::app
