#!/usr/bin/python3
"""The differential run of --difference with every differing digit judged: the same random pairs
of colours through two tintora-convert commands (range-tested and with --unchecked), and each
row where their printed differences differ held against the exact value of the formula
(tests/support/colour_difference_reference.py: mpmath, 40 digits, on the L*a*b* doubles of
the two colours, read exactly). For a change that is meant to move digits only where they were
wrong; it measures nothing and is no timed test.

    PYTHONPATH=build/default/python /usr/bin/python3 tests/differential/judge_differences.py \\
        [--lines N] [--seed S] --generator build/default/bin/random_requests \\
        --a build/default/bin/tintora-convert --b /path/to/tintora-convert-before

The L*a*b* doubles of each colour come from the tintora Python module on PYTHONPATH (its convert
and parse_hex are the tool's conversion, bit for bit). A printed value is right where it is the
exact value rounded to four decimals, ties to even; where the exact value is too large for a
double to tell its fourth decimal (2^36 and beyond), the printed value nearer to it is counted
as the better one. Printed: the rows that differ, and for each column how many were right for
--a, right for --b, and neither. The exit status is 1 where any row is right for --b alone.
"""

import argparse
import re
import subprocess
import sys
import tempfile
from collections import Counter
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import colour_difference_reference as reference  # noqa: E402
from mpmath import mpf  # noqa: E402

MODES = (["--difference", "--batch"], ["--difference", "--batch", "--unchecked"])
COLUMNS = ("cie76", "cie94", "ciede2000")
DECIDABLE = 2 ** 36
REJECTED = re.compile(rb"^[^:]+: line (\d+):")


def run(command, lines_file, out_file, err_file):
    with open(lines_file, "rb") as lines, open(out_file, "wb") as out, open(err_file, "wb") as err:
        subprocess.run(command, stdin=lines, stdout=out, stderr=err)


def rejected_lines(err_file):
    numbers = set()
    with open(err_file, "rb") as err:
        for line in err:
            match = REJECTED.match(line)
            if match:
                numbers.add(int(match.group(1)))
    return numbers


def lab_of(fields, tintora, numpy):
    """The L*a*b* doubles of the colour whose fields are given, as the tool converts it."""
    if fields[0].lower() == "hex":
        rgb = tintora.parse_hex(fields[1]).astype(numpy.float64)
        return tuple(float(v) for v in tintora.convert(rgb, "RGB", "Lab"))
    values = numpy.array([float(v) for v in fields[1:4]])
    return tuple(float(v) for v in tintora.convert(values, fields[0], "Lab"))


def colours(line, tintora, numpy):
    fields = [f for f in re.split(r"[\t ,]", line.strip()) if f]
    first = 2 if fields[0].lower() == "hex" else 4
    return lab_of(fields[:first], tintora, numpy), lab_of(fields[first:], tintora, numpy)


def exact_values(p, q):
    """The three differences exactly, or the documented value where a colour is not finite."""
    values = p + q
    if any(v != v for v in values):
        return (mpf("nan"),) * 3
    if any(v in (float("inf"), float("-inf")) for v in values):
        return (mpf("inf"),) * 3
    return reference.cie76(p, q), reference.cie94(p, q), reference.ciede2000(p, q)


def verdict(text_a, text_b, exact):
    """'a', 'b', 'neither', or for values too large to tell four decimals 'nearer a' or
    'nearer b' ('tie' where both are as near)."""
    if exact != exact or exact == mpf("inf"):
        expected = "nan" if exact != exact else "inf"
        return "a" if text_a == expected else "b" if text_b == expected else "neither"
    if abs(exact) < DECIDABLE:
        expected = reference.rounded(exact)
        right_a = expected is not None and reference.rounded(mpf(text_a)) == expected
        right_b = expected is not None and reference.rounded(mpf(text_b)) == expected
        return "a" if right_a and not right_b else "b" if right_b and not right_a else "neither"
    distance_a, distance_b = abs(mpf(text_a) - exact), abs(mpf(text_b) - exact)
    return ("nearer a" if distance_a < distance_b else
            "nearer b" if distance_b < distance_a else "tie")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--generator", required=True, help="the random_requests program")
    parser.add_argument("--lines", type=int, default=10_000_000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--a", required=True, help="the command under test")
    parser.add_argument("--b", required=True, help="the command it is held against")
    args = parser.parse_args()
    import numpy
    import tintora

    verdicts = {column: Counter() for column in COLUMNS}
    examples = []
    rows_differing = 0
    with tempfile.TemporaryDirectory(prefix="tintora-judge-") as folder:
        folder = Path(folder)
        lines_file = folder / "lines.txt"
        with open(lines_file, "wb") as lines:
            subprocess.run([args.generator, str(args.lines), str(args.seed), "difference"],
                           stdout=lines, check=True)
        for mode in MODES:
            for name, command in (("a", args.a), ("b", args.b)):
                run([*command.split(), *mode], lines_file, folder / f"{name}.out",
                    folder / f"{name}.err")
            rejected_a = rejected_lines(folder / "a.err")
            if rejected_a != rejected_lines(folder / "b.err"):
                print("FAILED: the two commands refuse different lines", " ".join(mode))
                sys.exit(1)
            with open(lines_file, encoding="utf-8", errors="replace") as lines, \
                    open(folder / "a.out") as out_a, open(folder / "b.out") as out_b:
                if next(out_a) != next(out_b):
                    print("FAILED: the headers differ")
                    sys.exit(1)
                for number, line in enumerate(lines, start=1):
                    if number in rejected_a:
                        continue
                    row_a, row_b = next(out_a), next(out_b)
                    if row_a == row_b:
                        continue
                    rows_differing += 1
                    cells_a, cells_b = row_a.rstrip("\n").split("\t"), row_b.rstrip("\n").split("\t")
                    if cells_a[:6] != cells_b[:6]:
                        print("FAILED: the L*a*b* columns differ on line", number)
                        sys.exit(1)
                    p, q = colours(line, tintora, numpy)
                    for column, text_a, text_b, exact in zip(COLUMNS, cells_a[6:], cells_b[6:],
                                                             exact_values(p, q)):
                        if text_a != text_b:
                            judged = verdict(text_a, text_b, exact)
                            verdicts[column][judged] += 1
                            if judged not in ("a", "nearer a") and len(examples) < 20:
                                examples.append(f"line {number} ({' '.join(mode)}): {line.strip()}"
                                                f"\n    {column}: a {text_a}, b {text_b}, exact "
                                                f"{reference.mp.nstr(exact, 20)}")
    print(f"{rows_differing} rows differ over {args.lines} lines, range-tested and unchecked")
    for column in COLUMNS:
        counts = verdicts[column]
        print(f"  {column}: {sum(counts.values())} differ: " +
              ", ".join(f"{key} {counts[key]}" for key in
                        ("a", "b", "neither", "nearer a", "nearer b", "tie")))
    for example in examples:
        print(example)
    sys.exit(1 if any(v["b"] or v["nearer b"] for v in verdicts.values()) else 0)


if __name__ == "__main__":
    main()
