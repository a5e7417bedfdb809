#pragma once

namespace tintora::windows {

// Settings the windows rely on, made once after the QApplication exists: the Fusion style with
// flat push buttons and the windows' colours as application palettes, so that the given colours
// look the same on every desktop and no widget needs a palette of its own; the windows' font as
// the application's; and no quitting when a stage's window closes (the next stage opens its own
// window and runs its own loop). The two windows appear to assistive technologies as frames.
void prepare_application();

}  // namespace tintora::windows
