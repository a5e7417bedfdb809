#pragma once

class QWidget;

namespace tintora::windows {

// Shows a new top-level window and runs an event loop of its own until the window has been
// destroyed: by its handlers or by the window manager's close. Takes ownership of the window.
void run_stage(QWidget* window);

}  // namespace tintora::windows
