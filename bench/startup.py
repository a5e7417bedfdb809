#!/usr/bin/python3
"""Start-up figures of the desktop program on an X server of its own (Xvfb):

  - launch to the start window mapped (MapNotify seen by another X client),
  - RUN clicked to the result window mapped,
  - peak resident memory of the process (VmHWM) once the result window is up,

each the median over several runs. Goals on the development machine: 100 ms, 30 ms, 30 MiB.

    /usr/bin/python3 bench/startup.py [build/default/bin/tintora] [runs]
"""

import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
from window_geometry import (  # noqa: E402
    BACKGROUND, QUIT, RESULT, RUN, START)
from xsession import Xvfb  # noqa: E402

from Xlib import X, display as xdisplay  # noqa: E402
from Xlib.ext import xtest  # noqa: E402


def wait_mapped(connection, title, timeout=10.0):
    """The time at which a window with this title is mapped (root's substructure events)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        while connection.pending_events():
            event = connection.next_event()
            if event.type == X.MapNotify:
                try:
                    name = event.window.get_wm_name()
                except Exception:  # the window may already be gone
                    continue
                if name == title:
                    return time.monotonic()
        time.sleep(0.0005)
    raise TimeoutError(f"{title!r} not mapped")


def click(connection, x, y):
    xtest.fake_input(connection, X.MotionNotify, x=x, y=y)
    xtest.fake_input(connection, X.ButtonPress, 1)
    xtest.fake_input(connection, X.ButtonRelease, 1)
    connection.sync()


def peak_memory_kib(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def one_run(session, program):
    connection = xdisplay.Display(session.name)
    connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    launched = time.monotonic()
    process = subprocess.Popen([str(program)], env=session.env(), stdout=subprocess.DEVNULL)
    try:
        start_mapped = wait_mapped(connection, START.title)
        session.wait_drawn(START.title, START.on_screen(START.probe), BACKGROUND)
        # Choose HSV to RGB, OK, type the values: not timed.
        session.enter_colour("HSV", "RGB", ("120", "50", "80"))
        while connection.pending_events():
            connection.next_event()
        pressed = time.monotonic()
        click(connection, *START.on_screen(RUN))
        result_mapped = wait_mapped(connection, RESULT.title)
        time.sleep(0.2)
        peak = peak_memory_kib(process.pid)
        click(connection, *RESULT.on_screen(QUIT))
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        connection.close()
    return (start_mapped - launched) * 1000, (result_mapped - pressed) * 1000, peak / 1024


def main():
    program = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/default/bin/tintora"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    with Xvfb() as session:
        one_run(session, program)  # warm the file cache and fontconfig's cache
        samples = [one_run(session, program) for _ in range(runs)]
    start = statistics.median(s[0] for s in samples)
    result = statistics.median(s[1] for s in samples)
    peak = statistics.median(s[2] for s in samples)
    print(f"launch to start window mapped: {start:6.1f} ms (median of {runs}; goal 100 ms)")
    print(f"RUN to result window mapped:   {result:6.1f} ms (median of {runs}; goal 30 ms)")
    print(f"peak resident memory:          {peak:6.1f} MiB (median of {runs}; goal 30 MiB)")


if __name__ == "__main__":
    main()
