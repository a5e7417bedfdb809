// Tintora: converts one colour between seven colour systems under D65.
#include "app/cycle_loop.hpp"
#include "app/display.hpp"
#include "app/licence.hpp"
#include "app/program_state.hpp"
#include "windows/application.hpp"
#include "windows/diagnostic.hpp"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace tintora {
namespace {

// Prints the licence text with one line break after it, or says why it cannot; the text is let
// go when this returns.
bool print_licence()
{
    const app::LicenceText licence = app::read_licence(app::licence_path());
    if (!licence.ok()) {
        windows::report(licence.problem);
        return false;
    }
    std::fwrite(licence.text.data(), 1, licence.text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return true;
}

}  // namespace
}  // namespace tintora

int main()
{
    using namespace tintora;
    if (!print_licence()) {
        return EXIT_FAILURE;
    }

    if (!app::prepare_display()) {
        windows::report(app::no_display_message);
        return EXIT_FAILURE;
    }
    // Qt sees the program's name only, so that no argument changes what it does.
    static char program_name[] = "tintora";
    static char* qt_argv[] = {program_name, nullptr};
    static int qt_argc = 1;
    app::DisplayGuard guard;
    QApplication application(qt_argc, qt_argv);
    guard.started();
    windows::prepare_application();

    app::ProgramState state;
    app::run_cycles(state);
    return EXIT_SUCCESS;
}
