"""Every mode of tintora-convert whose standard output cannot be written, because the disk is
full (/dev/full) or because standard output is closed, says so in one line and exits 2; and
exits 2 as well when standard error cannot take a diagnostic.

    output_failure_test.py <tintora-convert executable>
"""

import os
import subprocess
import sys

# (arguments, what the diagnostic says cannot be written)
MODES = [
    (["--help"], "the help text"),
    (["--version"], "the version"),
    (["RGB", "HSV", "255", "128", "0"], "the result"),
    (["--batch"], "the results"),
]

# How standard output is broken, and the reason the system gives for it.
OUTPUTS = [
    ("full disk", "No space left on device"),
    ("closed", "Bad file descriptor"),
]


def run(tool, args, how):
    if how == "full disk":
        with open("/dev/full", "wb") as full:
            return subprocess.run([tool, *args], input=b"RGB HSV 1 2 3\n", stdout=full,
                                  stderr=subprocess.PIPE, timeout=30)
    # The program starts with descriptor 1 closed.
    return subprocess.run([tool, *args], input=b"RGB HSV 1 2 3\n", stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, timeout=30,
                          preexec_fn=lambda: os.close(1))


# (arguments, standard input, lines of standard output): each mode with a refused colour, whose
# diagnostic standard error cannot take. The header and the rows of the good lines still come.
REFUSALS = [
    (["RGB", "HSV", "256", "0", "0"], b"", 0),
    (["--batch"], b"RGB HSV 1 2 3\nRGB HSV 1 2\n", 2),
    (["--difference", "RGB", "1", "2", "300", "RGB", "1", "2", "3"], b"", 0),
    (["--difference", "--batch"], b"RGB 1 2 3 RGB 1 2 3\nRGB 1 2 3 RGB 1 2\n", 2),
    (["RGB", "HSV", "1"], b"", 0),  # a usage error
]


def run_without_stderr(tool, args, stdin, how):
    """Standard error on a full disk, or closed, as `2>/dev/full` and `2>&-` give it."""
    if how == "full disk":
        with open("/dev/full", "wb") as full:
            return subprocess.run([tool, *args], input=stdin, stdout=subprocess.PIPE,
                                  stderr=full, timeout=30)
    return subprocess.run([tool, *args], input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=30,
                          preexec_fn=lambda: os.close(2))


def main():
    tool = sys.argv[1]
    failures = []
    for args, what in MODES:
        for how, reason in OUTPUTS:
            done = run(tool, args, how)
            expected = f"tintora-convert: cannot write {what}: {reason}\n".encode()
            if done.returncode != 2 or done.stderr != expected:
                failures.append(f"{' '.join(args)} with {how} output: exit {done.returncode}, "
                                f"stderr {done.stderr!r}, expected {expected!r}")
    # A diagnostic that cannot be written is a file that cannot be written: status 2, never 1,
    # or the refusal would pass unseen.
    for args, stdin, rows in REFUSALS:
        for how, _ in OUTPUTS:
            done = run_without_stderr(tool, args, stdin, how)
            if done.returncode != 2 or done.stdout.count(b"\n") != rows:
                failures.append(f"{' '.join(args)} with {how} standard error: exit "
                                f"{done.returncode}, stdout {done.stdout[:40]!r}")
    for failure in failures:
        print(failure)
    count = len(MODES) * len(OUTPUTS) + len(REFUSALS) * len(OUTPUTS)
    print(f"output failures: {count - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
