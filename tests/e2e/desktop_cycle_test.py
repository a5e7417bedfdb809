"""End-to-end: the built program on its own X server, driven by clicks at the windows' pixel
positions, checked by screenshots.

    desktop_cycle_test.py <tintora executable> <folder with xsession.py>
"""

import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, sys.argv[2])
from xsession import Xvfb, pixel  # noqa: E402

START = "Color System Transformation"
RESULT = "Result"
START_AT = (50, 20)   # "630x500+50+20": no window manager, so no frame
RESULT_AT = (60, 30)  # "560x640+60+30"


def at(origin, x, y):
    return origin[0] + x, origin[1] + y


BACKGROUND = "#dafaee"


def wait_start(session):
    """The start window, once drawn; the point lies right of the result window's reach."""
    return session.wait_drawn(START, at(START_AT, 600, 230), BACKGROUND)


def wait_result(session):
    # Below the start window's reach, so that the start window cannot stand in for it.
    return session.wait_drawn(RESULT, at(RESULT_AT, 300, 600), BACKGROUND)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def stop(process):
    """Ends the program if it still runs; what it wrote to standard error, for a report."""
    if process.poll() is None:
        process.kill()
    _, err = process.communicate()
    return f"exit status {process.returncode}, stderr: {err.decode(errors='replace')}"


def check_swatches(session, folder, expected, name):
    shot = Path(folder) / f"{name}.png"
    session.screenshot(shot)
    # Canvases at (30, 290) and (300, 290), 230 x 200; the rectangle from (30, 30) to (200, 170).
    for ground_x, ground in ((30, "#ffffff"), (300, "#000000")):
        inside = pixel(shot, *at(RESULT_AT, ground_x + 115, 290 + 100))
        corner = pixel(shot, *at(RESULT_AT, ground_x + 31, 290 + 31))
        margin = pixel(shot, *at(RESULT_AT, ground_x + 10, 290 + 10))
        check(inside == expected and corner == expected,
              f"{name}: swatch on {ground} shows {inside}/{corner}, expected {expected}")
        check(margin == ground, f"{name}: canvas ground is {margin}, expected {ground}")


def full_cycle(session, program, folder):
    """HSV (120, 50, 80) to RGB by clicks and typing; ReTry; close the start window; QUIT."""
    process = subprocess.Popen([program], env=session.env(), stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    try:
        start = wait_start(session)
        session.click(*at(START_AT, 520 + 8, 90 + 10))   # Original System: HSV
        session.click(*at(START_AT, 30 + 8, 170 + 10))   # Target System: RGB
        session.click(*at(START_AT, 40 + 20, 220 + 14))  # OK ?
        for y, value in ((300, "120"), (340, "50"), (380, "80")):
            session.click(*at(START_AT, 85 + 30, y + 12))
            session.type_text(value)
        session.click(*at(START_AT, 40 + 20, 430 + 14))  # RUN
        result = wait_result(session)
        session.wait_gone(start)
        check_swatches(session, folder, "#66cc66", "hsv-to-rgb")

        session.click(*at(RESULT_AT, 400 + 20, 590 + 14))  # ReTry
        session.wait_gone(result)
        start = wait_start(session)
        session.close_window(start)  # the conversion goes on with the state unchanged
        wait_result(session)
        check_swatches(session, folder, "#66cc66", "after-retry")
        session.click(*at(RESULT_AT, 480 + 20, 590 + 14))  # QUIT
        out, err = process.communicate(timeout=20)
    except Exception as error:
        raise AssertionError(f"{error}; the program: {stop(process)}") from error
    check(process.returncode == 0, f"exit status {process.returncode}, stderr: {err!r}")
    licence = (Path(program).resolve().parent / "LICENSE.txt").read_bytes()
    check(out == licence.replace(b"\r\n", b"\n") + b"\n", "standard output is not the licence")


def close_both_windows(session, program, folder):
    """The first start window closed at once gives RGB (1, 1, 1) as CMY, #010101; closing the
    result window ends the program as QUIT does."""
    process = subprocess.Popen([program], env=session.env(), stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        session.close_window(wait_start(session))
        result = wait_result(session)
        check_swatches(session, folder, "#010101", "first-cycle-closed")
        session.close_window(result)
        _, err = process.communicate(timeout=20)
    except Exception as error:
        raise AssertionError(f"{error}; the program: {stop(process)}") from error
    check(process.returncode == 0, f"exit status {process.returncode}, stderr: {err!r}")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder, Xvfb() as session:
        full_cycle(session, program, folder)
        close_both_windows(session, program, folder)
    print("desktop cycle: 2 passed, 0 failed")


if __name__ == "__main__":
    main()
