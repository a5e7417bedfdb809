"""An argument of 120 kB gives tintora-convert's diagnostic a short quote of it: the first 200
characters and the count of the rest, not the whole argument again on standard error.

    long_argument_test.py <tintora-convert executable>
"""

import subprocess
import sys

LONG = 120_000
SHORT_QUOTE = '"... (and 119,800 more characters)'
HELP = "Try 'tintora-convert --help'.\n"

# (what, arguments, exit status, the diagnostic expected on standard error)
CASES = [
    ("a value that is not a number", ["RGB", "CMY", "1" * (LONG - 1) + "x", "0", "0"], 1,
     'tintora-convert: value 1 (R) is not a number: "' + "1" * 200 + SHORT_QUOTE + "\n"),
    ("an unknown system", ["RGB", "Q" * LONG, "1", "0", "0"], 1,
     'tintora-convert: unknown target system: "' + "Q" * 200 + SHORT_QUOTE + "\n"),
    ("an unknown option", ["--" + "Q" * (LONG - 2)], 2,
     'tintora-convert: unknown option "--' + "Q" * 198 + SHORT_QUOTE + "\n" + HELP),
    ("a thread count", ["--jobs", "9" * LONG, "--batch"], 2,
     'tintora-convert: --jobs takes a whole number from 1 to 64, not "' + "9" * 200
     + SHORT_QUOTE + "\n" + HELP),
]


def main():
    tool = sys.argv[1]
    failures = []
    for what, args, status, expected in CASES:
        done = subprocess.run([tool, *args], input=b"", stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, timeout=30)
        err = done.stderr.decode("utf-8", "replace")
        longest = max((len(line) for line in err.splitlines()), default=0)
        if done.returncode != status or err != expected or longest > 300:
            failures.append(f"{what}: exit {done.returncode} (expected {status}), "
                            f"{len(done.stderr)} bytes on standard error, longest line "
                            f"{longest}; it begins {err[:120]!r}")
    for failure in failures:
        print(failure)
    print(f"long arguments: {len(CASES) - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
