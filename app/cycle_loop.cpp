#include "app/cycle_loop.hpp"

#include "conversion/cycle.hpp"
#include "windows/output_window.hpp"
#include "windows/start_window.hpp"

namespace tintora::app {

void run_cycles(ProgramState& state)
{
    while (state.RetryFlag == 1) {
        state.RetryFlag = 0;  // only "ReTry" sets it again
        windows::run_start_window(state);
        // The results belong to this cycle and die with its output window.
        const conversion::CycleResult result = conversion::run_cycle(
            state.Original_System_No, state.Target_System_No, state.K1, state.L1, state.M1);
        windows::run_output_window(state, result);
    }
}

}  // namespace tintora::app
