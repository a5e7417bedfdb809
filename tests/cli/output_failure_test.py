"""Every mode of tintora-convert whose standard output cannot be written, because the disk is
full (/dev/full) or because standard output is closed, says so in one line and exits 2.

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
    for failure in failures:
        print(failure)
    print(f"output failures: {len(MODES) * len(OUTPUTS) - len(failures)} passed, "
          f"{len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
