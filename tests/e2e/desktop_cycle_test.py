"""End-to-end: the built program on its own X server, driven by clicks at the windows' pixel
positions, checked by screenshots.

    desktop_cycle_test.py <tintora executable> <folder with xsession.py and window_geometry.py>
"""

import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, sys.argv[2])
from window_geometry import (  # noqa: E402
    BACKGROUND, QUIT, RESULT, RETRY, RUN, START, SWATCHES)
from xsession import Xvfb, pixel  # noqa: E402


def wait_start(session):
    """The start window, once drawn."""
    return session.wait_drawn(START.title, START.on_screen(START.probe), BACKGROUND)


def wait_result(session):
    return session.wait_drawn(RESULT.title, RESULT.on_screen(RESULT.probe), BACKGROUND)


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
    for swatch in SWATCHES:
        inside = pixel(shot, *RESULT.on_screen(swatch.inside))
        corner = pixel(shot, *RESULT.on_screen(swatch.corner))
        margin = pixel(shot, *RESULT.on_screen(swatch.margin))
        check(inside == expected and corner == expected,
              f"{name}: swatch on {swatch.ground} shows {inside}/{corner}, expected {expected}")
        check(margin == swatch.ground,
              f"{name}: canvas ground is {margin}, expected {swatch.ground}")


def full_cycle(session, program, folder):
    """HSV (120, 50, 80) to RGB by clicks and typing; ReTry; close the start window; QUIT."""
    process = subprocess.Popen([program], env=session.env(), stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    try:
        start = wait_start(session)
        session.enter_colour("HSV", "RGB", ("120", "50", "80"))
        session.click(*START.on_screen(RUN))
        result = wait_result(session)
        session.wait_gone(start)
        check_swatches(session, folder, "#66cc66", "hsv-to-rgb")

        session.click(*RESULT.on_screen(RETRY))
        session.wait_gone(result)
        start = wait_start(session)
        session.close_window(start)  # the conversion goes on with the state unchanged
        wait_result(session)
        check_swatches(session, folder, "#66cc66", "after-retry")
        session.click(*RESULT.on_screen(QUIT))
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
