#!/usr/bin/python3
"""Memory of the desktop program over many cycles in one process, on an X server of its own
(Xvfb): whatever a cycle leaves behind adds up here.

The first cycle types HSV (120, 50, 80) to RGB; every later one is "ReTry", "OK ?" (the fields
start from the values of the cycle before) and RUN. With the result window of a cycle up, it
reads the process's resident memory (VmRSS); at the end its peak (VmHWM). Goals: less than
1 MiB of growth from cycle 5 to the last, and a peak of at most 30 MiB.

    /usr/bin/python3 bench/cycle_memory.py [build/default/bin/tintora] [cycles]
"""

import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
sys.path.insert(0, str(ROOT / "bench"))
from window_geometry import (  # noqa: E402
    BACKGROUND, OK, QUIT, RESULT, RETRY, RUN, START)
from xsession import Xvfb  # noqa: E402
from startup import click, wait_mapped  # noqa: E402

from Xlib import X, display as xdisplay  # noqa: E402

BACKGROUND_RGB = tuple(bytes.fromhex(BACKGROUND.removeprefix("#")))


def screen_pixel(connection, x, y):
    """The colour the screen shows at (x, y), as (r, g, b)."""
    image = connection.screen().root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
    blue, green, red = image.data[0], image.data[1], image.data[2]
    return red, green, blue


def wait_drawn(connection, point, timeout=10.0):
    """Returns once the screen shows the windows' background at `point`."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if screen_pixel(connection, *point) == BACKGROUND_RGB:
            return
        time.sleep(0.002)
    raise TimeoutError(f"no window drawn at {point}")


def status_kib(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    raise KeyError(field)


def show_result(connection, pid):
    """Waits for the result window and returns VmRSS with it drawn."""
    wait_mapped(connection, RESULT.title)
    wait_drawn(connection, RESULT.on_screen(RESULT.probe))
    time.sleep(0.02)
    return status_kib(pid, "VmRSS")


def show_start(connection):
    wait_mapped(connection, START.title)
    wait_drawn(connection, START.on_screen(START.probe))


def run(session, program, cycles):
    connection = xdisplay.Display(session.name)
    connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    process = subprocess.Popen([str(program)], env=session.env(), stdout=subprocess.DEVNULL)
    rss = {}
    try:
        show_start(connection)
        session.enter_colour("HSV", "RGB", ("120", "50", "80"))
        click(connection, *START.on_screen(RUN))
        rss[1] = show_result(connection, process.pid)
        for cycle in range(2, cycles + 1):
            click(connection, *RESULT.on_screen(RETRY))
            show_start(connection)
            click(connection, *START.on_screen(OK))
            time.sleep(0.01)
            click(connection, *START.on_screen(RUN))
            rss[cycle] = show_result(connection, process.pid)
        peak = status_kib(process.pid, "VmHWM")
        click(connection, *RESULT.on_screen(QUIT))
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        connection.close()
    return rss, peak


def main():
    program = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/default/bin/tintora"
    cycles = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    if cycles < 6:
        raise SystemExit("cycle_memory.py: at least 6 cycles (the growth is taken from cycle 5 on)")
    with Xvfb() as session:
        rss, peak = run(session, program, cycles)
    for cycle in sorted({1, 5, 50, 100, 150, cycles} & rss.keys()):
        print(f"VmRSS after cycle {cycle:3}:       {rss[cycle] / 1024:6.2f} MiB")
    growth = rss[cycles] - rss[5]
    print(f"growth from cycle 5 to {cycles}:  {growth / 1024:6.2f} MiB "
          f"({growth / (cycles - 5):.1f} KiB a cycle; goal under 1 MiB)")
    print(f"peak resident memory (VmHWM): {peak / 1024:6.2f} MiB (goal 30 MiB)")


if __name__ == "__main__":
    main()
