#!/usr/bin/python3
"""Screenshots of both windows for the README, made on an X server of their own (Xvfb).

    /usr/bin/python3 scripts/screenshots.py [build/default/bin/tintora] [docs]

Takes the request of the README: RGB (255, 128, 0) to HSV.
"""

import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from xsession import Xvfb  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
START_AT = (50, 20)
RESULT_AT = (60, 30)


def at(origin, x, y):
    return origin[0] + x, origin[1] + y


def main():
    program = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/default/bin/tintora"
    folder = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "docs"
    folder.mkdir(parents=True, exist_ok=True)
    with Xvfb() as session:
        process = subprocess.Popen([str(program)], env=session.env(),
                                   stdout=subprocess.DEVNULL)
        try:
            start = session.wait_drawn("Color System Transformation", at(START_AT, 600, 230),
                                        "#dafaee")
            session.click(*at(START_AT, 520 + 8, 170 + 10))  # Target System: HSV
            session.click(*at(START_AT, 40 + 20, 220 + 14))  # OK ?
            for y, value in ((300, "255"), (340, "128"), (380, "0")):
                session.click(*at(START_AT, 85 + 30, y + 12))
                session.type_text(value)
            session.screenshot(folder / "start-window.png", start)
            session.click(*at(START_AT, 40 + 20, 430 + 14))  # RUN
            result = session.wait_drawn("Result", at(RESULT_AT, 300, 600), "#dafaee")
            # A click on a blank part of the window makes it the active window, as a window
            # manager makes a new window on a desktop, so that "ReTry" shows its focus.
            session.click(*at(RESULT_AT, 540, 250))
            session.wait_drawn("Result", at(RESULT_AT, 400, 590 + 14), "#0738db")
            session.screenshot(folder / "result-window.png", result)
            session.click(*at(RESULT_AT, 480 + 20, 590 + 14))  # QUIT
            process.wait(timeout=20)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    print(f"wrote {folder / 'start-window.png'} and {folder / 'result-window.png'}")


if __name__ == "__main__":
    main()
