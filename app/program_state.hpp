#pragma once

#include <optional>

namespace tintora::app {

// The one record that lives for the whole run and carries what one cycle leaves to the next.
// The entry owns it; the windows' handlers reach it by reference. It is never copied.
struct ProgramState {
    ProgramState() = default;
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    int Original_System_No = 1;  // RGB; written with Target_System_No by "OK ?"
    int Target_System_No = 2;    // CMY
    double K1 = 1;               // the source triple, written by RUN field by field
    double L1 = 1;
    double M1 = 1;
    std::optional<double> K1_last;  // what the value fields start with; empty: an empty field
    std::optional<double> L1_last;
    std::optional<double> M1_last;
    int RetryFlag = 1;  // 1 while another cycle is wanted
};

}  // namespace tintora::app
