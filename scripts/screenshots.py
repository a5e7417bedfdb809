#!/usr/bin/python3
"""Screenshots of both windows for the README, made on an X server of their own (Xvfb).

    /usr/bin/python3 scripts/screenshots.py [build/default/bin/tintora] [docs]

Takes the request of the README: RGB (255, 128, 0) to HSV.
"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from window_geometry import (  # noqa: E402
    BACKGROUND, BLANK, FOREGROUND, QUIT, RESULT, RETRY_FOCUS, RUN, START)
from xsession import Xvfb  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent


def main():
    program = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/default/bin/tintora"
    folder = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "docs"
    folder.mkdir(parents=True, exist_ok=True)
    with Xvfb() as session:
        process = subprocess.Popen([str(program)], env=session.env(),
                                   stdout=subprocess.DEVNULL)
        try:
            start = session.wait_drawn(START.title, START.on_screen(START.probe), BACKGROUND)
            session.enter_colour(None, "HSV", ("255", "128", "0"))
            session.screenshot(folder / "start-window.png", start)
            session.click(*START.on_screen(RUN))
            result = session.wait_drawn(RESULT.title, RESULT.on_screen(RESULT.probe),
                                        BACKGROUND)
            # A click on a blank part of the window makes it the active window, as a window
            # manager makes a new window on a desktop, so that "ReTry" shows its focus.
            session.click(*RESULT.on_screen(BLANK))
            session.wait_drawn(RESULT.title, RESULT.on_screen(RETRY_FOCUS), FOREGROUND)
            session.screenshot(folder / "result-window.png", result)
            session.click(*RESULT.on_screen(QUIT))
            process.wait(timeout=20)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    print(f"wrote {folder / 'start-window.png'} and {folder / 'result-window.png'}")


if __name__ == "__main__":
    main()
