"""The X session of the end-to-end tests leaves nothing behind in the temporary folder: without
XDG_RUNTIME_DIR, all clients of one session share one private runtime folder, removed with the
session; a runtime folder given by the caller is used as it is and kept.

    xsession_test.py <folder with xsession.py>
"""

import os
import stat
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, sys.argv[1])
import xsession  # noqa: E402


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def mode(folder):
    return stat.S_IMODE(os.stat(folder).st_mode)


def without_runtime(temporary):
    """Two sessions one after the other, with no XDG_RUNTIME_DIR."""
    os.environ.pop("XDG_RUNTIME_DIR", None)
    seen = []
    for _ in range(2):
        with xsession.Xvfb() as session:
            folders = {session.env()["XDG_RUNTIME_DIR"] for _ in range(3)}
            session.xdotool("getdisplaygeometry")  # a client of the session, through env()
            check(len(folders) == 1, f"one session, several runtime folders: {sorted(folders)}")
            runtime = Path(folders.pop())
            check(runtime.parent == temporary, f"runtime folder {runtime} outside {temporary}")
            check(runtime.is_dir() and mode(runtime) == 0o700,
                  f"runtime folder {runtime} is not a private folder")
            check(session.env()["DBUS_SESSION_BUS_ADDRESS"] ==
                  f"unix:path={runtime}/no-session-bus", "session bus not in the runtime folder")
            (runtime / "socket-of-a-client").write_text("")
            (runtime / "folder-of-a-client").mkdir()
            seen.append(runtime)
        left = sorted(p.name for p in temporary.iterdir())
        check(left == [], f"left behind after the session: {left}")
    check(seen[0] != seen[1], "two sessions shared a runtime folder")


def with_runtime(temporary):
    """A runtime folder from the caller's environment is used and kept."""
    given = temporary / "given"
    given.mkdir(mode=0o700)
    os.environ["XDG_RUNTIME_DIR"] = str(given)
    with xsession.Xvfb() as session:
        check(session.env()["XDG_RUNTIME_DIR"] == str(given), "the given folder is not used")
        session.xdotool("getdisplaygeometry")
    left = sorted(p.name for p in temporary.iterdir())
    check(left == ["given"], f"the temporary folder holds {left}, not just the given folder")


def main():
    with tempfile.TemporaryDirectory(prefix="tintora-xsession-test-") as folder:
        temporary = Path(folder)
        tempfile.tempdir = folder  # where the session makes its runtime folder
        try:
            without_runtime(temporary)
            with_runtime(temporary)
        finally:
            tempfile.tempdir = None
    print("X session: 2 passed, 0 failed")


if __name__ == "__main__":
    main()
