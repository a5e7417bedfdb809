#!/usr/bin/python3
"""A differential run: the same random batch lines through two tintora-convert commands, whose
standard output, standard error and exit status must agree byte for byte. It proves that a
change moved no displayed digit; it measures nothing and is no timed test.

    /usr/bin/python3 tests/differential/differential.py [--lines N] [--seed S] \\
        --generator build/default/bin/random_requests \\
        --a "build/default/bin/tintora-convert" --b "/path/to/tintora-convert-before"

Each command runs twice on the same lines: with "--batch" (values range-tested, the out-of-range
ones refused) and with "--batch --unchecked" (every number converted). With --difference, the
lines are pairs of colours, read with "--difference --batch". A command may carry its
own options ("tintora-convert --jobs 2"). On a difference, the first differing line of each
stream is shown.
"""

import argparse
import hashlib
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

MODES = (["--batch"], ["--batch", "--unchecked"])


def digest(command, lines_file):
    """SHA-256 and size of standard output and standard error, and the exit status."""
    with open(lines_file, "rb") as lines, tempfile.TemporaryFile() as err_file:
        process = subprocess.Popen(command, stdin=lines, stdout=subprocess.PIPE,
                                   stderr=err_file)
        out = hashlib.sha256()
        size = 0
        while chunk := process.stdout.read(1 << 20):
            out.update(chunk)
            size += len(chunk)
        status = process.wait()
        err_file.seek(0)
        err = err_file.read()
    return out.hexdigest(), size, hashlib.sha256(err).hexdigest(), err.count(b"\n"), status


def first_difference(command_a, command_b, lines_file, folder):
    """The first line where the two outputs differ, for the report."""
    report = []
    for name, command in (("a", command_a), ("b", command_b)):
        with open(lines_file, "rb") as lines, open(folder / f"{name}.out", "wb") as out, \
                open(folder / f"{name}.err", "wb") as err:
            subprocess.run(command, stdin=lines, stdout=out, stderr=err)
    for stream in ("out", "err"):
        with open(folder / f"a.{stream}", "rb") as a, open(folder / f"b.{stream}", "rb") as b:
            for number, (line_a, line_b) in enumerate(zip(a, b), start=1):
                if line_a != line_b:
                    report.append(f"  std{stream} line {number}:\n    a: {line_a!r}\n"
                                  f"    b: {line_b!r}")
                    break
    return "\n".join(report)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--generator", required=True, help="the random_requests program")
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--polar", action="store_true",
                        help="lines in the LCh forms too (for two tools that both read them)")
    parser.add_argument("--difference", action="store_true",
                        help="pairs of colours through --difference (for two tools that read them)")
    parser.add_argument("--a", required=True, help="the command under test")
    parser.add_argument("--b", required=True, help="the command it must agree with")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="tintora-differential-") as folder:
        folder = Path(folder)
        lines_file = folder / "lines.txt"
        with open(lines_file, "wb") as lines:
            kind = ["difference"] if args.difference else ["polar"] if args.polar else []
            subprocess.run([args.generator, str(args.lines), str(args.seed), *kind], stdout=lines,
                           check=True)
        failed = False
        for mode in MODES:
            mode = (["--difference"] if args.difference else []) + mode
            command_a = shlex.split(args.a) + mode
            command_b = shlex.split(args.b) + mode
            a = digest(command_a, lines_file)
            b = digest(command_b, lines_file)
            verdict = "identical" if a == b else "DIFFERENT"
            print(f"{' '.join(mode)}: {args.lines} lines, {a[1]} bytes of rows, {a[3]} "
                  f"diagnostics, exit {a[4]}: {verdict}")
            if a != b:
                failed = True
                print(f"  b: {b[1]} bytes of rows, {b[3]} diagnostics, exit {b[4]}")
                print(first_difference(command_a, command_b, lines_file, folder))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
