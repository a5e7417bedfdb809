#!/usr/bin/python3
"""Start-up figures of the desktop program on an X server of its own (Xvfb), held against a bare
Qt 6 window (bench/bare_window.cpp: QApplication and one QWidget of the start window's size,
shown) started on the same server in the same rounds:

  - launch to the start window mapped (MapNotify, seen by another X client) and drawn (the
    screen shows something else than before at a point of the window): per program the median,
    and the median over the rounds of the ratio to the bare window of the same round;
  - after one cycle (HSV 120, 50, 80 to RGB, RUN, the result window drawn): the peak resident
    memory of the process (VmHWM), and the time from the click on RUN to the result window
    mapped.

Each round starts every program once, in an order that turns from round to round, so that a
load that comes and goes on the machine weighs on all of them alike; the ratios are the figures
to compare between machines and runs. Goals: a ratio of at most 1.5 for the start window mapped,
and at most 30 MiB of VmHWM after one cycle.

    /usr/bin/python3 bench/startup.py [--rounds N] [--cycles N] [--bare PATH] [--json FILE]
                                      [TINTORA...]

With more than one TINTORA (two builds, say), each is started in every round and has its own
figures. The default program is build/default/bin/tintora, the default bare window the
bare_window beside the first program.
"""

import argparse
import json
import os
import select
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
from window_geometry import QUIT, RESULT, RUN, START  # noqa: E402
from xsession import Xvfb  # noqa: E402

from Xlib import X, display as xdisplay  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

BARE_TITLE = "Bare Qt window"  # bench/bare_window.cpp
TIMEOUT = 20.0


def wait_mapped(connection, title, timeout=TIMEOUT):
    """The time at which a window with this title is mapped (root's substructure events)."""
    deadline = time.monotonic() + timeout
    while True:
        while connection.pending_events():
            event = connection.next_event()
            if event.type == X.MapNotify:
                try:
                    name = event.window.get_wm_name()
                except Exception:  # the window may already be gone
                    continue
                if name == title:
                    return time.monotonic()
        left = deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError(f"{title!r} not mapped")
        # Sleep until the server has something to say, not in a polling loop that would take
        # a core from the program being measured.
        select.select([connection.fileno()], [], [], min(left, 0.05))


def screen_pixel(connection, point):
    image = connection.screen().root.get_image(point[0], point[1], 1, 1, X.ZPixmap, 0xFFFFFFFF)
    return bytes(image.data[:3])


def wait_changed(connection, point, before, timeout=TIMEOUT):
    """The time at which the screen shows something else than `before` at `point`."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if screen_pixel(connection, point) != before:
            return time.monotonic()
        time.sleep(0.001)
    raise TimeoutError(f"nothing drawn at {point}")


def click(connection, x, y):
    xtest.fake_input(connection, X.MotionNotify, x=x, y=y)
    xtest.fake_input(connection, X.ButtonPress, 1)
    xtest.fake_input(connection, X.ButtonRelease, 1)
    connection.sync()


def status_kib(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    raise KeyError(field)


def stop(process):
    if process.poll() is None:
        process.kill()
    process.wait()


def drain(connection):
    connection.sync()
    while connection.pending_events():
        connection.next_event()


def launch(session, connection, program, title):
    """Milliseconds from launch to the window mapped, and to the window drawn."""
    probe = START.on_screen(START.probe)  # the bare window lies where the start window does
    drain(connection)
    before = screen_pixel(connection, probe)
    launched = time.monotonic()
    process = subprocess.Popen([str(program)], env=session.env(), stdout=subprocess.DEVNULL)
    try:
        mapped = wait_mapped(connection, title)
        drawn = wait_changed(connection, probe, before)
    finally:
        stop(process)
    return (mapped - launched) * 1000, (drawn - launched) * 1000


def one_cycle(session, connection, program):
    """VmHWM in KiB once the result window of one cycle is drawn, and milliseconds from the
    click on RUN to the result window mapped."""
    drain(connection)
    result_probe = RESULT.on_screen(RESULT.probe)
    before = screen_pixel(connection, result_probe)
    process = subprocess.Popen([str(program)], env=session.env(), stdout=subprocess.DEVNULL)
    try:
        wait_mapped(connection, START.title)
        session.wait_drawn(START.title, START.on_screen(START.probe), "#dafaee")
        session.enter_colour("HSV", "RGB", ("120", "50", "80"))
        drain(connection)
        pressed = time.monotonic()
        click(connection, *START.on_screen(RUN))
        mapped = wait_mapped(connection, RESULT.title)
        wait_changed(connection, result_probe, before)
        time.sleep(0.2)
        peak = status_kib(process.pid, "VmHWM")
        click(connection, *RESULT.on_screen(QUIT))
        process.wait(timeout=10)
    finally:
        stop(process)
    return peak, (mapped - pressed) * 1000


def load():
    return " ".join(f"{figure:.2f}" for figure in os.getloadavg())


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("programs", nargs="*", type=Path,
                        default=[ROOT / "build/default/bin/tintora"])
    parser.add_argument("--rounds", type=int, default=25)
    parser.add_argument("--cycles", type=int, default=5,
                        help="runs of one cycle each, for VmHWM")
    parser.add_argument("--bare", type=Path)
    parser.add_argument("--json", type=Path, help="every sample, for a closer look")
    arguments = parser.parse_args()
    programs = [program.absolute() for program in arguments.programs]
    bare = (arguments.bare or programs[0].parent / "bare_window").absolute()
    contenders = [(bare, BARE_TITLE)] + [(program, START.title) for program in programs]

    print(f"load average before: {load()}")
    samples = {index: [] for index in range(len(contenders))}
    cycles = {index: [] for index in range(1, len(contenders))}
    with Xvfb() as session:
        connection = xdisplay.Display(session.name)
        connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        try:
            for program, title in contenders:  # warm the file cache and fontconfig's cache
                launch(session, connection, program, title)
            for round_number in range(arguments.rounds):
                turn = round_number % len(contenders)
                for index in range(turn, turn + len(contenders)):
                    index %= len(contenders)
                    program, title = contenders[index]
                    samples[index].append(launch(session, connection, program, title))
            for _ in range(arguments.cycles):
                for index in cycles:
                    cycles[index].append(one_cycle(session, connection, contenders[index][0]))
        finally:
            connection.close()
    print(f"load average after:  {load()}")

    rounds = arguments.rounds
    print(f"launch to window mapped / drawn, median of {rounds} interleaved rounds on Xvfb:")
    for index, (program, _) in enumerate(contenders):
        mapped = statistics.median(s[0] for s in samples[index])
        drawn = statistics.median(s[1] for s in samples[index])
        line = f"  {str(program):40} {mapped:6.1f} ms / {drawn:6.1f} ms"
        if index > 0:
            ratios = [[s[k] / b[k] for s, b in zip(samples[index], samples[0])] for k in (0, 1)]
            quartiles = [statistics.quantiles(r, n=4) if len(r) > 1 else r * 3 for r in ratios]
            line += (f"   ratio {quartiles[0][1]:.2f} / {quartiles[1][1]:.2f} (goal 1.5 mapped;"
                     f" quartiles {quartiles[0][0]:.2f}-{quartiles[0][2]:.2f} /"
                     f" {quartiles[1][0]:.2f}-{quartiles[1][2]:.2f})")
        print(line)
    if arguments.cycles:
        print(f"after one cycle, median (highest) of {arguments.cycles} runs:")
        for index, runs in cycles.items():
            peak = statistics.median(r[0] for r in runs) / 1024
            highest = max(r[0] for r in runs) / 1024
            result = statistics.median(r[1] for r in runs)
            print(f"  {str(contenders[index][0]):40} VmHWM {peak:6.2f} ({highest:.2f}) MiB "
                  f"(goal 30)   RUN to result window mapped {result:5.1f} ms")
    if arguments.json:
        arguments.json.write_text(json.dumps(
            {"programs": [str(p) for p, _ in contenders],
             "launch_ms": [samples[i] for i in range(len(contenders))],
             "cycle": [cycles[i] for i in cycles]}, indent=1))


if __name__ == "__main__":
    main()
