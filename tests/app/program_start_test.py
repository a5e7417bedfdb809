"""The built program started as a user starts it, up to the point where it needs a display.

    program_start_test.py <tintora executable> <folder with fake_compositor.py>

Each case copies the executable into a folder of its own with a LICENSE.txt made for the case
and starts it with no display: a licence that can be read is printed, then the program stops
with the one line about the missing display; a licence that cannot be read stops it before.
The same line and exit status come for every display that cannot be had, on X11 or Wayland:
a compositor that does not answer, or lacks what a window needs, named in WAYLAND_DISPLAY or
handed over in WAYLAND_SOCKET, with or without an X display to go on to that does not answer.
"""

import concurrent.futures
import contextlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

sys.path.insert(0, sys.argv[2])
from fake_compositor import FakeCompositor, without  # noqa: E402
from tally import Tally  # noqa: E402

NO_DISPLAY = b"tintora: cannot open a window: no display is available (is DISPLAY set?)\n"


def environment(**extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                         "XDG_SESSION_TYPE")}
    env.update(extra)
    return env


def run(program, *args, pass_fds=(), **env):
    try:
        return subprocess.run([str(program), *args], env=environment(**env), capture_output=True,
                              timeout=60, pass_fds=pass_fds)
    except subprocess.TimeoutExpired as hung:
        return subprocess.CompletedProcess(hung.cmd, None, hung.stdout,
                                           (hung.stderr or b"") + b"[no end within 60 s]")


@contextlib.contextmanager
def no_compositors(runtime):
    """Names for WAYLAND_DISPLAY in `runtime` with no compositor behind them, as (what, name):
    nothing, a socket file left behind, a regular file, an absolute path to nothing, a
    listener that hangs up, one that accepts and never answers, one that answers with bytes
    that are no Wayland messages, and compositors without what a window needs."""
    stale = socket.socket(socket.AF_UNIX)
    stale.bind(str(runtime / "stale"))
    stale.close()
    (runtime / "plain").write_bytes(b"")
    hanging_up = socket.socket(socket.AF_UNIX)
    hanging_up.bind(str(runtime / "hangs-up"))
    hanging_up.listen(8)
    silent = socket.socket(socket.AF_UNIX)
    silent.bind(str(runtime / "silent"))
    silent.listen(8)
    held = []

    def serve(listener, hang_up):
        while True:
            try:
                client, _ = listener.accept()
            except OSError:
                return  # closed at the end
            if hang_up:
                client.close()
            else:
                held.append(client)

    threads = [threading.Thread(target=serve, args=(hanging_up, True), daemon=True),
               threading.Thread(target=serve, args=(silent, False), daemon=True)]
    for thread in threads:
        thread.start()
    fakes = [FakeCompositor(manner=lambda number: "garbage").listen(runtime / "garbage"),
             FakeCompositor(without("wl_compositor")).listen(runtime / "no-compositor"),
             FakeCompositor(without("wl_shm")).listen(runtime / "no-shm"),
             FakeCompositor(without("xdg_wm_base")).listen(runtime / "no-shell")]
    try:
        yield [("names nothing", "nothing-here"), ("names a stale socket", "stale"),
               ("names a plain file", "plain"), ("is a path to nothing", str(runtime / "none")),
               ("names a listener that hangs up", "hangs-up"),
               ("names a listener that never answers", "silent"),
               ("names a listener that answers with garbage", "garbage"),
               ("names a compositor without wl_compositor", "no-compositor"),
               ("names a compositor without wl_shm", "no-shm"),
               ("names a compositor without a shell", "no-shell")]
    finally:
        for fake in fakes:
            fake.close()
        for listener in (hanging_up, silent):
            listener.shutdown(socket.SHUT_RDWR)
            listener.close()
        for thread in threads:
            thread.join(timeout=10)
        for client in held:
            client.close()


@contextlib.contextmanager
def handed_over():
    """Values for WAYLAND_SOCKET with no compositor behind them, as (what, value, descriptors
    to hand over): a connection whose other end never answers, one whose other end is closed,
    a value that is no number, and a number that is no open descriptor."""
    silent, silent_peer = socket.socketpair()
    closed, closed_peer = socket.socketpair()
    closed_peer.close()
    try:
        yield [("a connection that never answers", str(silent.fileno()), (silent.fileno(),)),
               ("a connection closed at the other end", str(closed.fileno()),
                (closed.fileno(),)),
               ("that is no number", "wayland-0", ()),
               # The program, started with its standard streams only, opens none this high.
               ("that is no open descriptor", "999", ())]
    finally:
        for end in (silent, silent_peer, closed):
            end.close()


def install(folder, executable, licence):
    """The executable in `folder`, with `licence` beside it: bytes, a function that makes the
    file at the path it is given, or None (no file)."""
    folder.mkdir(parents=True)
    program = folder / "tintora"
    shutil.copy2(executable, program)
    if callable(licence):
        licence(folder / "LICENSE.txt")
    elif licence is not None:
        (folder / "LICENSE.txt").write_bytes(licence)
    return program


MIB = 1024 * 1024


# A licence that is read: the bytes in the file, the bytes on standard output.
PRINTED = [
    ("CR LF", b"MIT License\r\n\r\nCopyright\r\n", b"MIT License\n\nCopyright\n\n"),
    ("CR", b"one\rtwo", b"one\ntwo\n"),
    ("byte-order mark", b"\xef\xbb\xbfMIT \xc2\xa9 2026\n", b"\xef\xbb\xbfMIT \xc2\xa9 2026\n\n"),
    ("empty", b"", b"\n"),
    ("1 MiB, the largest read", b"x" * MIB, b"x" * MIB + b"\n"),
]

# A licence that is not read: the file, and words the diagnostic must hold.
REFUSED = [
    ("missing", None, b"No such file or directory"),
    ("a folder", Path.mkdir, b"Is a directory"),
    # Neither waits for a writer nor reads an endless device: refused before a byte is read.
    ("a FIFO", os.mkfifo, b"not a regular file"),
    ("a link to /dev/zero", lambda path: path.symlink_to("/dev/zero"), b"not a regular file"),
    ("larger than 1 MiB", b"x" * (MIB + 1), b"larger than 1 MiB"),
    ("invalid UTF-8", b"MIT \xff License\n", b"not valid UTF-8"),
    ("overlong UTF-8", b"\xc0\xaf", b"not valid UTF-8"),
]


def main():
    executable = Path(sys.argv[1]).resolve()
    tally = Tally("program start")
    check = tally.check

    with tempfile.TemporaryDirectory() as temp:
        temp = Path(temp)
        for name, content, printed in PRINTED:
            result = run(install(temp / name, executable, content))
            check(name, result.stdout == printed and result.returncode == 1
                  and result.stderr == NO_DISPLAY,
                  f"status {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")

        for name, content, words in REFUSED:
            result = run(install(temp / name, executable, content))
            check(name, result.returncode == 1 and result.stdout == b""
                  and words in result.stderr and result.stderr.count(b"\n") == 1
                  and b"LICENSE.txt" in result.stderr,
                  f"status {result.returncode}, stdout {result.stdout!r}, stderr {result.stderr!r}")

        if os.geteuid() != 0:  # root reads a file whatever its mode
            program = install(temp / "unreadable", executable, b"text")
            (temp / "unreadable" / "LICENSE.txt").chmod(0)
            result = run(program)
            check("unreadable", result.returncode == 1 and b"Permission denied" in result.stderr,
                  f"status {result.returncode}, stderr {result.stderr!r}")

        # Started through a symbolic link from another folder, it reads the licence beside the
        # real file, not the one beside the link.
        real = install(temp / "real", executable, b"the real licence")
        (temp / "elsewhere").mkdir()
        (temp / "elsewhere" / "LICENSE.txt").write_bytes(b"a decoy")
        (temp / "elsewhere" / "tintora").symlink_to(real)
        (temp / "chain").mkdir()
        (temp / "chain" / "tintora").symlink_to(temp / "elsewhere" / "tintora")
        for link in (temp / "elsewhere" / "tintora", temp / "chain" / "tintora"):
            result = run(link)
            check(f"link {link}", result.stdout == b"the real licence\n",
                  f"stdout {result.stdout!r}, stderr {result.stderr!r}")

        # No command line is read: Qt's own options would otherwise pick a platform.
        result = run(real, "-platform", "offscreen", "--help")
        check("arguments", result.returncode == 1 and result.stderr == NO_DISPLAY,
              f"status {result.returncode}, stderr {result.stderr!r}")

        # Displays that cannot be had: a server that is not there, a platform that does not
        # exist, a Wayland name with no compositor behind it. Qt would abort with a core dump,
        # wait for ever, or end without a word; the program says one line and exits 1.
        runtime = temp / "runtime"
        runtime.mkdir(mode=0o700)
        with no_compositors(runtime) as names, handed_over() as sockets:
            cases = [("unreachable display", {"DISPLAY": ":65000"}, ()),
                     ("unknown platform", {"QT_QPA_PLATFORM": "no-such-platform"}, ())]
            for what, name in names:
                # With no platform named, Qt goes on to X11 where DISPLAY is set; here no X
                # server answers there either.
                for platform, display in ((None, None), ("wayland", None), (None, ":65000")):
                    env = {"WAYLAND_DISPLAY": name, "XDG_RUNTIME_DIR": str(runtime)}
                    if platform:
                        env["QT_QPA_PLATFORM"] = platform
                    if display:
                        env["DISPLAY"] = display
                    cases.append((f"WAYLAND_DISPLAY {what}, QT_QPA_PLATFORM={platform}, "
                                  f"DISPLAY={display}", env, ()))
            for what, value, fds in sockets:
                cases.append((f"WAYLAND_SOCKET {what}",
                              {"WAYLAND_SOCKET": value, "QT_QPA_PLATFORM": "wayland",
                               "XDG_RUNTIME_DIR": str(runtime)}, fds))
            # At the same time: a compositor that never answers is given a few seconds.
            with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
                results = list(pool.map(lambda case: run(real, pass_fds=case[2], **case[1]),
                                        cases))
            for (name, _, _), result in zip(cases, results):
                check(name, result.returncode == 1 and result.stderr == NO_DISPLAY
                      and result.stdout == b"the real licence\n",
                      f"status {result.returncode}, stderr {result.stderr!r}")

    tally.finish()


if __name__ == "__main__":
    main()
