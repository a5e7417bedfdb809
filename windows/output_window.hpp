#pragma once

#include "app/program_state.hpp"
#include "conversion/cycle.hpp"

#include <QWidget>

namespace tintora::windows {

// The last stage of a cycle: the source triple beside the target triple, the colour as a swatch
// on white and on black, its sample colour text and its dominant wavelength. It opens with the
// focus on "ReTry"; Tab goes on to QUIT, then through the values, each of which can be copied.
class OutputWindow : public QWidget {
public:
    OutputWindow(app::ProgramState& state, const conversion::CycleResult& result);

    // "ReTry": asks for another cycle and closes the window.
    void retry();
    // "QUIT": asks for no further cycle and closes the window.
    void end();

private:
    app::ProgramState& m_state;
};

// Runs the output window stage: returns when the window has been destroyed, by "ReTry", "QUIT"
// or the window manager's close (which leaves RetryFlag as it was).
void run_output_window(app::ProgramState& state, const conversion::CycleResult& result);

}  // namespace tintora::windows
