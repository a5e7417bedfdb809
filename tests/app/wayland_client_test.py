"""The built program as the client of a stand-in Wayland compositor (QT_QPA_PLATFORM=wayland)
that serves it until its first window is made.

    wayland_client_test.py <tintora executable> <folder with fake_compositor.py>

A connection handed over in WAYLAND_SOCKET is used by Qt as the start-up check left it: the
program makes its first window there with no protocol error. A compositor that goes away after
the start-up check, or fails the program with a protocol error, ends it with one line of its
own and status 1: Qt's Wayland client would end it without a word, or with a line of its own.
"""

import os
import socket
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, sys.argv[2])
from fake_compositor import FakeCompositor  # noqa: E402
from tally import Tally  # noqa: E402

LOST = b"tintora: cannot open a window: the connection to the display was lost\n"
WAIT = 60  # seconds for anything to happen on a loaded machine


def environment(**extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE")}
    env["QT_QPA_PLATFORM"] = "wayland"
    env.update(extra)
    return env


def start(program, env, pass_fds=()):
    return subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            pass_fds=pass_fds)


def finish(process):
    """Its exit status and standard error; a program still running after WAIT is killed and
    has no status."""
    try:
        _, err = process.communicate(timeout=WAIT)
        return process.returncode, err
    except subprocess.TimeoutExpired:
        process.kill()
        _, err = process.communicate()
        return None, err + b"[no end within the time given]"


# How the compositor fails the program once it has passed the start-up check, which is the
# first connection on a listening socket.
BREAKS = [
    ("hangs up on the connection after the start-up check",
     lambda number: "serve" if number == 1 else "hang up"),
    ("hangs up when the first window is made", lambda number: "hang up at window"),
    ("sends a protocol error when the first window is made", lambda number: "error at window"),
]


def main():
    program = sys.argv[1]
    tally = Tally("Wayland client")
    check = tally.check

    with tempfile.TemporaryDirectory(prefix="tintora-wayland-") as runtime:
        runtime = Path(runtime)
        os.chmod(runtime, 0o700)

        # Handed over, as a compositor starts a client of its own: the start-up check asks for
        # a round trip on it, and Qt then makes the program's first window there.
        ours, theirs = socket.socketpair()
        with FakeCompositor().serve_socket(ours) as compositor:
            process = start(program, environment(WAYLAND_SOCKET=str(theirs.fileno()),
                                                 XDG_RUNTIME_DIR=str(runtime)),
                            pass_fds=(theirs.fileno(),))
            theirs.close()
            made = compositor.surface_made.wait(WAIT)
            running = process.poll() is None
            process.kill()
            status, err = finish(process)
            check("a handed-over connection",
                  made and running and not compositor.protocol_errors,
                  f"window made: {made}, still running: {running}, protocol errors: "
                  f"{compositor.protocol_errors}, status {status}, stderr {err!r}")

        cases = [(what, lambda path, manner=manner: FakeCompositor(manner=manner).listen(path))
                 for what, manner in BREAKS]
        for number, (what, compositor_at) in enumerate(cases):
            with compositor_at(runtime / f"compositor-{number}"):
                status, err = finish(start(program, environment(
                    WAYLAND_DISPLAY=f"compositor-{number}", XDG_RUNTIME_DIR=str(runtime))))
            # Qt's start-up warnings, passed on, may come before the line.
            check(f"a compositor that {what}",
                  status == 1 and err.endswith(LOST) and b"The Wayland connection" not in err,
                  f"status {status}, stderr {err!r}")

        # The same on a connection handed over.
        ours, theirs = socket.socketpair()
        with FakeCompositor(manner=lambda number: "hang up at window").serve_socket(ours):
            process = start(program, environment(WAYLAND_SOCKET=str(theirs.fileno()),
                                                 XDG_RUNTIME_DIR=str(runtime)),
                            pass_fds=(theirs.fileno(),))
            theirs.close()
            status, err = finish(process)
        check("a handed-over connection that hangs up when the first window is made",
              status == 1 and err.endswith(LOST) and b"The Wayland connection" not in err,
              f"status {status}, stderr {err!r}")

    tally.finish()


if __name__ == "__main__":
    main()
