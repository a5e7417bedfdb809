#!/usr/bin/python3
"""tintora-convert's batch beside another build of it and beside its own bound, in one run: a
million lines of each common shape, files to /dev/null.

    /usr/bin/python3 bench/batch_compare.py build/default/bin/tintora-convert \\
        [--baseline /path/to/an/older/tintora-convert] [--rounds 11] [--shapes whole,four,...]

For each shape (the conversion batch's eight: whole numbers, two, three, four and six decimals,
exponents, ", "-separated fields, system names; and the difference batch's L*a*b*, HEX and RGB
pairs) it times, in interleaved rounds:
- this build on one thread and on two against the baseline build, where one is given;
- this build's default run (a thread for each core) against two one-thread runs of it at once,
  each on one half of the file: the most two cores can give this work.
Printed: the median over the rounds of the ratio of the two times within a round, and the
worst and the best over the shapes. Ratios below 1 are faster than what they are held to.
A figure, never a test: the machine's speed drifts, which the pairing within a round absorbs.
"""

import argparse
import os
import random
import statistics
import subprocess
import tempfile
import time
from pathlib import Path

LINES = 1_000_000
BOUNDS = {1: [(0, 255)] * 3, 2: [(0, 255)] * 3, 3: [(0, 100)] * 3, 4: [(0, 100)] * 3,
          5: [(0, 100), (-128, 127), (-128, 127)], 6: [(0, 100), (-100, 100), (-100, 100)],
          7: [(0, 360), (0, 100), (0, 100)]}
NAMES = {1: ["RGB"], 2: ["CMY"], 3: ["XYZ"], 4: ["Yxy"], 5: ["L*a*b*", "Lab"],
         6: ["L*u*v*", "Luv"], 7: ["HSV"]}
# name: (separator, value format or None for whole numbers, systems by name)
CONVERSIONS = {"whole": ("\t", None, False), "two": ("\t", "%.2f", False),
               "three": ("\t", "%.3f", False), "four": ("\t", "%.4f", False),
               "six": ("\t", "%.6f", False), "exponents": ("\t", "%.4e", False),
               "comma": (", ", "%.3f", False), "names": ("\t", "%.4f", True)}
DIFFERENCES = ("lab-pairs", "hex-pairs", "rgb-pairs")


def conversion_lines(shape, rng):
    separator, value, by_name = CONVERSIONS[shape]
    for _ in range(LINES):
        source, target = rng.randint(1, 7), rng.randint(1, 7)
        fields = [rng.choice(NAMES[source]) if by_name else str(source),
                  rng.choice(NAMES[target]) if by_name else str(target)]
        for low, high in BOUNDS[source]:
            fields.append(str(rng.randint(low, high)) if value is None
                          else value % rng.uniform(low, high))
        yield separator.join(fields)


def difference_lines(shape, rng):
    def colour():
        if shape == "lab-pairs":
            return "Lab %.4f %.4f %.4f" % (rng.uniform(0, 100), rng.uniform(-128, 127),
                                           rng.uniform(-128, 127))
        if shape == "hex-pairs":
            return "HEX #%06x" % rng.randrange(1 << 24)
        return "RGB %.4f %.4f %.4f" % tuple(rng.uniform(0, 255) for _ in range(3))
    for _ in range(LINES):
        yield f"{colour()} {colour()}"


def write_shape(folder, shape):
    """The shape's file and its two halves."""
    rng = random.Random(shape)
    lines = list(conversion_lines(shape, rng) if shape in CONVERSIONS
                 else difference_lines(shape, rng))
    paths = [folder / f"{shape}.txt", folder / f"{shape}.1.txt", folder / f"{shape}.2.txt"]
    for path, part in zip(paths, (lines, lines[:LINES // 2], lines[LINES // 2:])):
        path.write_text("\n".join(part) + "\n")
    return paths


def seconds(commands):
    """Wall time of commands started together, each writing to /dev/null."""
    with open(os.devnull, "wb") as null:
        start = time.perf_counter()
        processes = [subprocess.Popen(c, stdout=null, stderr=null) for c in commands]
        for p in processes:
            if p.wait() != 0:
                raise SystemExit(f"{p.args}: status {p.returncode}")
        return time.perf_counter() - start


def paired(a, b, rounds):
    """The median over interleaved rounds of time(a) / time(b)."""
    seconds(a)
    seconds(b)  # the files in the page cache, the programs loaded
    return statistics.median(seconds(a) / seconds(b) for _ in range(rounds))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("tool")
    parser.add_argument("--baseline")
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--shapes", default=",".join([*CONVERSIONS, *DIFFERENCES]))
    args = parser.parse_args()
    columns = ["one thread", "two threads"] if args.baseline else []
    columns.append("default / two processes")
    print(f"{'shape':12} " + " ".join(f"{c:>24}" for c in columns))
    results = {c: {} for c in columns}
    with tempfile.TemporaryDirectory(prefix="tintora-batch-") as folder:
        for shape in args.shapes.split(","):
            whole, first, second = write_shape(Path(folder), shape)
            mode = [] if shape in CONVERSIONS else ["--difference"]

            def run(tool, jobs, path):
                return [tool, *mode, *(["--jobs", str(jobs)] if jobs else []), "--batch",
                        str(path)]

            if args.baseline:
                for jobs, column in ((1, "one thread"), (2, "two threads")):
                    results[column][shape] = paired([run(args.tool, jobs, whole)],
                                                    [run(args.baseline, jobs, whole)],
                                                    args.rounds)
            results["default / two processes"][shape] = paired(
                [run(args.tool, 0, whole)],
                [run(args.tool, 1, first), run(args.tool, 1, second)], args.rounds)
            print(f"{shape:12} " + " ".join(f"{results[c][shape]:24.3f}" for c in columns),
                  flush=True)
    for name, pick in (("worst", max), ("best", min)):
        print(f"{name:12} " + " ".join(f"{pick(results[c].values()):24.3f}" for c in columns))


if __name__ == "__main__":
    main()
