#pragma once

#include "app/program_state.hpp"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tintora::windows {

class RadioGroup;

// The first stage of a cycle: the source and target systems, then the three source values.
// Keyboard: each radio row is one Tab stop (the arrow keys move its choice), then "OK ?", the
// three fields and RUN.
// A field takes up to tk::field_max_chars characters; a paste or typing that would make its text
// longer is refused whole, and the field says why in its tooltip and its accessible description
// until its text changes, however it changes.
class StartWindow : public QWidget {
public:
    explicit StartWindow(app::ProgramState& state);

    // "OK ?": takes both radio selections into the state and builds the parameter area for the
    // source system, its fields starting from the state's _last values; the first field takes
    // the focus with its text selected.
    void get_system();
    // RUN: parses the fields into the state one by one, stopping at the first that is not a
    // number (which takes the focus, its text selected, and says so in its tooltip until its
    // text changes); then range-tests the triple and either reports "Out of Range" or closes the
    // window.
    void get_parameter();

private:
    struct ParameterRow {
        QLabel* letter = nullptr;
        QLineEdit* field = nullptr;
        QLabel* range = nullptr;
    };

    void build_parameter_area();
    void remove_parameter_area();

    app::ProgramState& m_state;
    RadioGroup* m_selection_o = nullptr;  // selectionO: values 1 to 7
    RadioGroup* m_selection_t = nullptr;  // selectionT
    std::array<ParameterRow, 3> m_rows{};
    QPushButton* m_run = nullptr;
};

// Runs the start window stage: returns when the window has been destroyed, by a successful RUN
// or by the window manager's close.
void run_start_window(app::ProgramState& state);

}  // namespace tintora::windows
