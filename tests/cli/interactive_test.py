"""tintora-convert --batch answers each line as soon as it is complete: driven as a coprocess
through a pipe, and from a pseudo-terminal as a user at a terminal drives it.

    interactive_test.py <tintora-convert executable>

Every wait has a deadline of several seconds; it only guards against a hang, it is no timing.
"""

import os
import pty
import select
import subprocess
import sys
import termios
import time

DEADLINE = 10.0

LINES = [
    b"RGB HSV 255 128 0\n",
    b"Lab,XYZ,50,20,-30\n",
    b"HSV RGB 400 0 0\n",  # refused: its diagnostic must come at once as well
    b"luv yxy 100 0 0\n",
]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def whole_batch(tool):
    """The rows and diagnostics of all LINES given at once, as a file gives them."""
    done = subprocess.run([tool, "--batch"], input=b"".join(LINES), capture_output=True,
                          timeout=DEADLINE)
    rows = done.stdout.splitlines(keepends=True)
    return rows[0], rows[1:], done.stderr.splitlines(keepends=True)


class LineWaiter:
    """Reads whole lines from a file descriptor, each within the deadline."""

    def __init__(self, fd, what):
        self.fd = fd
        self.what = what
        self.pending = b""

    def line(self):
        deadline = time.monotonic() + DEADLINE
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.fd], [], [], max(left, 0))
            if not ready:
                raise AssertionError(f"no {self.what} line within {DEADLINE} s; "
                                     f"so far: {self.pending!r}")
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:  # a pseudo-terminal whose other side has closed
                chunk = b""
            if not chunk:
                raise AssertionError(f"{self.what} ended early; so far: {self.pending!r}")
            self.pending += chunk
        line, _, self.pending = self.pending.partition(b"\n")
        return line + b"\n"


def wait_exit(process):
    try:
        return process.wait(timeout=DEADLINE)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise AssertionError(f"still running {DEADLINE} s after the end of its input")


def through_a_pipe(command, header, rows, diagnostics):
    """A coprocess: one line written, its row read back, then the next."""
    process = subprocess.Popen(command, stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        out = LineWaiter(process.stdout.fileno(), "output")
        err = LineWaiter(process.stderr.fileno(), "diagnostic")
        check(out.line() == header, "header")
        expected_rows = iter(rows)
        for line in LINES:
            process.stdin.write(line)
            process.stdin.flush()
            if line.startswith(b"HSV RGB 400"):
                check(err.line() == diagnostics[0], f"diagnostic for {line!r}")
            else:
                got = out.line()
                check(got == next(expected_rows), f"row for {line!r}: {got!r}")
        process.stdin.close()
        check(wait_exit(process) == 1, "exit status 1: one line was refused")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def at_a_terminal(command, header, rows, diagnostics):
    """A pseudo-terminal on standard input and output, without echo; one Ctrl+D at the start
    of a line ends the input, as at any terminal."""
    master, slave = pty.openpty()
    attributes = termios.tcgetattr(slave)
    attributes[3] &= ~termios.ECHO
    termios.tcsetattr(slave, termios.TCSANOW, attributes)
    process = subprocess.Popen(command, stdin=slave, stdout=slave,
                               stderr=subprocess.PIPE)
    os.close(slave)
    try:
        out = LineWaiter(master, "terminal")
        err = LineWaiter(process.stderr.fileno(), "diagnostic")
        # The terminal turns "\n" into "\r\n" on the way out.
        check(out.line() == header.replace(b"\n", b"\r\n"), "header")
        expected_rows = iter(rows)
        for line in LINES:
            os.write(master, line)
            if line.startswith(b"HSV RGB 400"):
                check(err.line() == diagnostics[0], f"diagnostic for {line!r}")
            else:
                got = out.line()
                expected = next(expected_rows).replace(b"\n", b"\r\n")
                check(got == expected, f"row for {line!r}: {got!r}")
        os.write(master, b"\x04")  # Ctrl+D
        check(wait_exit(process) == 1, "exit status 1 after one Ctrl+D")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        os.close(master)


def main():
    tool = sys.argv[1]
    header, rows, diagnostics = whole_batch(tool)
    check(len(rows) == 3 and len(diagnostics) == 1, f"{rows!r} {diagnostics!r}")
    # One thread, and more threads than lines: neither may hold a row back.
    for jobs in ("1", "4"):
        command = [tool, "--batch", "--jobs", jobs]
        through_a_pipe(command, header, rows, diagnostics)
        at_a_terminal(command, header, rows, diagnostics)
    print("interactive batch: 4 passed, 0 failed")


if __name__ == "__main__":
    main()
