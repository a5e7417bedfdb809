"""With no platform named and an X server at DISPLAY, a Wayland compositor that is broken is
passed over for X11, as Qt passes over one that is not there: the start window opens on the X
server. Broken are a compositor that never answers, answers with garbage, hangs up or lacks
what a window needs, named in WAYLAND_DISPLAY or handed over in WAYLAND_SOCKET.

    wayland_fallback_test.py <tintora executable> <folder with xsession.py and window_geometry.py>
                             <folder with fake_compositor.py>
"""

import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, sys.argv[2])
sys.path.insert(0, sys.argv[3])
from fake_compositor import FakeCompositor, without  # noqa: E402
from tally import Tally  # noqa: E402
from window_geometry import START  # noqa: E402
from xsession import Xvfb  # noqa: E402

WAIT = 60  # seconds for the window on a loaded machine; a silent compositor takes 5 of them


def start_window_opens(session, process):
    """Whether the start window opens on the X server before the program ends or WAIT runs
    out; if it does, the program is ended and its window is gone when this returns."""
    deadline = time.monotonic() + WAIT
    while process.poll() is None and time.monotonic() < deadline:
        try:
            window = session.wait_window(START.title, timeout=1)
        except TimeoutError:
            continue
        process.kill()
        process.wait()
        session.wait_gone(window)
        return True
    return False


def main():
    program = sys.argv[1]
    tally = Tally("Wayland fallback")
    with Xvfb() as session, tempfile.TemporaryDirectory(prefix="tintora-wayland-") as folder:
        runtime = Path(folder)
        silent, silent_peer = socket.socketpair()
        fakes = {
            "never answers": FakeCompositor(manner=lambda n: "silent"),
            "answers with garbage": FakeCompositor(manner=lambda n: "garbage"),
            "hangs up": FakeCompositor(manner=lambda n: "hang up"),
            "has no wl_compositor": FakeCompositor(without("wl_compositor")),
            "has no shell": FakeCompositor(without("xdg_wm_base")),
        }
        cases = [(f"WAYLAND_DISPLAY names a compositor that {what}", {"WAYLAND_DISPLAY": what},
                  ()) for what in fakes]
        for what, fake in fakes.items():
            fake.listen(runtime / what)
        cases += [
            # Qt goes to the handed-over connection when the session names a compositor.
            ("WAYLAND_SOCKET hands over a connection that never answers",
             {"WAYLAND_DISPLAY": "has no shell", "WAYLAND_SOCKET": str(silent.fileno())},
             (silent.fileno(),)),
            # Where Qt passes over on its own.
            ("WAYLAND_DISPLAY names nothing", {"WAYLAND_DISPLAY": "nothing-here"}, ()),
        ]
        try:
            for what, extra, fds in cases:
                process = subprocess.Popen(
                    [program], env=session.env(XDG_RUNTIME_DIR=str(runtime), **extra),
                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, pass_fds=fds)
                opened = start_window_opens(session, process)
                if process.poll() is None:
                    process.kill()
                _, err = process.communicate()
                tally.check(what, opened, f"no start window on X11; exit status "
                            f"{process.returncode}, stderr {err!r}")
        finally:
            for fake in fakes.values():
                fake.close()
            silent.close()
            silent_peer.close()
    tally.finish()


if __name__ == "__main__":
    main()
