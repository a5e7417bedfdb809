#!/usr/bin/python3
"""The colour differences of colorimetry/ against the exact reference of
tests/support/colour_difference_reference.py (mpmath, 40 digits, on the doubles read exactly),
over seeded random pairs of every class of input that has troubled them: random colours, as
doubles and as typed with four decimals; a* and b* exactly opposite at several scales, and nearly
opposite (an ulp or a tiny turn beside); greys and near-greys; hues and mean hues next to
0°/360°; values on the axes; a colour against itself and against its neighbours an ulp away; huge
and tiny values; and the weights (CIEDE2000's kL, kC, kH, CIE94's textile set).

Held for each class: at four decimals no row differs from the exact value's (where the double can
tell the fourth decimal at all: below 2^36), CIEDE2000 is the same double either way round, and
the largest error is at most MAX_ULPS units in the last place. Printed: for each class the rows,
the wrong rows, the largest error in ulps and relative.

    colour_difference_exactness_test.py --values build/default/bin/colour_difference_driver \
        [--pairs N] [--seed S] [--workers W] [--baseline-module DIR]

--pairs is the number of pairs of each class (the test command takes the default, which takes
about a minute on two cores); --baseline-module DIR measures the tintora Python module found in
DIR (an older build's build/default/python) on the same pairs beside it, for its figures, without
holding it to anything (docs/performance.md).
"""

import argparse
import math
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import colour_difference_reference as reference  # noqa: E402

MAX_ULPS = 16
DECIDABLE = 2.0 ** 36  # below it a double's spacing is under 1e-5: four decimals are its to tell

TEXTILES_94 = ("2", "1", "1", "0.048", "0.014")


def uniform_lab(rng):
    return (rng.uniform(0, 100), rng.uniform(-128, 127), rng.uniform(-128, 127))


def typed(rng, lightness_decimals=4):
    """A colour as typed with four decimals: the doubles of those decimals."""
    return (round(rng.uniform(0, 100), lightness_decimals), round(rng.uniform(-128, 127), 4),
            round(rng.uniform(-128, 127), 4))


def polar(rng, chroma, hue, lightness=None):
    lightness = rng.uniform(0, 100) if lightness is None else lightness
    return (lightness, chroma * math.cos(hue), chroma * math.sin(hue))


def ulps_away(rng, value, most=4):
    for _ in range(rng.randint(1, most)):
        value = math.nextafter(value, rng.choice((-math.inf, math.inf)))
    return value


def random_pairs(rng):
    return uniform_lab(rng), uniform_lab(rng)


def typed_pairs(rng):
    return typed(rng), typed(rng)


SCALES = ((1, 1), (3, 1), (3, 2), (1, 10), (1, 3), (7, 4), (5, 1), (2, 5), (9, 10), (11, 7),
          (13, 3), (1, 9), (1, 1024), (1000, 1))


def exactly_opposite(rng):
    """The second colour's a*, b* −p/q times the first's, both on grids that hold them exactly,
    or the second typed as −s times the first with four decimals (exact as decimals; as doubles
    exactly opposite or an ulp beside)."""
    if rng.random() < 0.5:
        p, q = rng.choice(SCALES)
        a, b = rng.randint(-160, 160) / 4, rng.randint(-160, 160) / 4
        if a == 0 and b == 0:
            a = 0.25
        return (rng.uniform(0, 100), q * a, q * b), (rng.uniform(0, 100), -p * a, -p * b)
    s = rng.choice((1, 3, 1.5, 0.1, 0.3, 7, 2.5, 0.2, 1.1, 0.7, 10))
    a, b = rng.randint(-4000, 4000) / 100, rng.randint(-4000, 4000) / 100
    return ((round(rng.uniform(0, 100), 2), a, b),
            (round(rng.uniform(0, 100), 2), float(f"{-s * a:.4f}"), float(f"{-s * b:.4f}")))


def nearly_opposite(rng):
    """Opposite colours with one coordinate of the second moved by a few ulps, or the second
    turned by a tiny angle, at several scales."""
    first = uniform_lab(rng)
    s = rng.choice((1, 3, 0.1, 7, 1e-3, 1e3, 1e-30, 1e30))
    first = (first[0], first[1] * s, first[2] * s)
    second = [rng.uniform(0, 100), -first[1] * rng.choice((1, 2, 0.5)), 0.0]
    second[2] = second[1] * first[2] / first[1] if first[1] != 0 else -first[2]
    if rng.random() < 0.5:
        i = rng.choice((1, 2))
        second[i] = ulps_away(rng, second[i])
    else:
        t = rng.choice((1e-14, 1e-12, 1e-10, 1e-9, 1e-8, 1e-6)) * rng.choice((-1, 1))
        x, y = second[1], second[2]
        second[1], second[2] = x - t * y, y + t * x
    return first, tuple(second)


def greys(rng):
    grey = (rng.uniform(0, 100), 0.0, rng.choice((0.0, -0.0)))
    other = rng.random()
    if other < 0.4:
        return grey, uniform_lab(rng)
    if other < 0.8:
        return uniform_lab(rng), grey
    return grey, (rng.uniform(0, 100), -0.0, 0.0)


def near_greys(rng):
    def small():
        chroma = 10 ** rng.uniform(-12, -1) if rng.random() < 0.8 else 10 ** rng.uniform(-320, -20)
        return polar(rng, chroma, rng.uniform(0, 2 * math.pi))

    return small(), small() if rng.random() < 0.5 else uniform_lab(rng)


def hue_near_zero(rng):
    """A hue or a mean hue next to 0°/360°: mirror images across the a* axis (mean hue exactly
    0°), and pairs whose bisector lies just above or below it; single hues a tiny b* off the
    axis."""
    a1, a2 = rng.uniform(0.5, 128), rng.uniform(0.5, 128)
    kind = rng.random()
    if kind < 0.35:
        b = rng.uniform(-128, 128)
        return ((rng.uniform(0, 100), a1, b),
                (rng.uniform(0, 100), a1 * rng.choice((1, 2, 0.5)), -b * rng.choice((1, 2, 0.5))))
    if kind < 0.7:
        b = rng.uniform(1, 128)
        off = rng.choice((0, 1e-16, 1e-15, 1e-12, 1e-9)) * rng.choice((-1, 1))
        return (rng.uniform(0, 100), a1, b), (rng.uniform(0, 100), a2, -b * a2 / a1 * (1 + off))
    tiny = rng.choice((-1, 1)) * 10 ** rng.uniform(-300, -1)
    return ((rng.uniform(0, 100), a1, tiny),
            (rng.uniform(0, 100), a2 * rng.choice((1, -1)),
             rng.choice((-1, 1)) * 10 ** rng.uniform(-300, 2)))


def axes(rng):
    def on_axis():
        v, lightness = rng.uniform(-128, 127), rng.uniform(0, 100)
        return rng.choice(((lightness, v, 0.0), (lightness, 0.0, v), (lightness, v, -0.0),
                           (lightness, -0.0, v)))

    return on_axis(), on_axis() if rng.random() < 0.7 else uniform_lab(rng)


def identical(rng):
    colour = uniform_lab(rng) if rng.random() < 0.8 else typed(rng)
    return colour, colour


def near_identical(rng):
    first = uniform_lab(rng)
    second = tuple(ulps_away(rng, v, 3) if rng.random() < 0.6 else v for v in first)
    return first, second


def huge(rng):
    def colour():
        lightness = 10 ** rng.uniform(-3, 308) * rng.choice((-1, 1))
        return polar(rng, 10 ** rng.uniform(-3, 308), rng.uniform(0, 2 * math.pi), lightness)

    return colour(), colour()


def tiny(rng):
    def colour():
        return polar(rng, 10 ** rng.uniform(-320, -100), rng.uniform(0, 2 * math.pi),
                     rng.choice((50.0, rng.uniform(0, 100))))

    return colour(), colour()


CLASSES = {
    "random": random_pairs,
    "typed": typed_pairs,
    "exactly opposite": exactly_opposite,
    "nearly opposite": nearly_opposite,
    "greys": greys,
    "near-greys": near_greys,
    "hue near 0/360": hue_near_zero,
    "axes": axes,
    "identical": identical,
    "near-identical": near_identical,
    "huge": huge,
    "tiny": tiny,
}

WEIGHTS_2000 = (("2", "1", "1"), ("1", "2", "0.5"), ("0.7", "1.3", "2.5"))


def cases(pairs, seed):
    """(class, method line, reference call) for every pair: CIEDE2000 of each class either way
    round, with its weights for a quarter of them; CIE94 of the random, typed, greys, axes and
    near-identical classes with the graphic-arts and the textile weights."""
    out = []
    for number, (name, make) in enumerate(CLASSES.items()):
        rng = random.Random(seed * 1000 + number)
        for n in range(pairs):
            p, q = make(rng)
            weights = ("1", "1", "1") if n % 4 else rng.choice(WEIGHTS_2000)
            out.append((name, "2000", weights, p, q))
            if name in ("random", "typed", "greys", "axes", "near-identical") and n % 2 == 0:
                out.append((name, "94", ("1", "1", "1", "0.045", "0.015") if n % 4 else
                            TEXTILES_94, p, q))
    return out


def hex_line(method, weights, p, q):
    return " ".join([method, *(float(w).hex() for w in weights), *(v.hex() for v in p + q)])


def computed_values(values_program, lines):
    result = subprocess.run([values_program], input="\n".join(lines) + "\n", capture_output=True,
                            text=True, check=True)
    return [float.fromhex(v) for v in result.stdout.split()]


def exact(case):
    _, method, weights, p, q = case
    if method == "2000":
        return reference.ciede2000(p, q, *weights)
    return reference.cie94(p, q, *weights)


def judge(value, exact_value):
    """(wrong at four decimals, or None where that cannot be told; error in ulps; relative
    error). A difference beyond the largest double is inf."""
    if math.isinf(value) and exact_value > reference.mpf(2) ** 1024:
        return False, 0.0, 0.0
    if math.isnan(value) or math.isinf(value):
        return True, math.inf, math.inf
    wrong = None
    if abs(exact_value) < DECIDABLE:
        expected = reference.rounded(exact_value)
        wrong = None if expected is None else reference.rounded(value) != expected
    ulps = float(reference.ulps(value, exact_value))
    if exact_value == 0:
        relative = 0.0 if value == 0 else math.inf
    else:
        relative = float(abs(reference.mpf(value) - exact_value) / exact_value)
    return wrong, ulps, relative


def baseline_values(module_folder, cases_list):
    """The tintora module in `module_folder` on the unweighted cases, or None for the others."""
    import numpy  # only for the figures

    plain = [i for i, c in enumerate(cases_list)
             if c[2] in (("1", "1", "1"), ("1", "1", "1", "0.045", "0.015"))]
    out = [None] * len(cases_list)
    with tempfile.TemporaryDirectory(prefix="tintora-exactness-") as folder:
        for method in ("2000", "94"):
            chosen = [i for i in plain if cases_list[i][1] == method]
            if not chosen:
                continue
            a = numpy.array([cases_list[i][3] for i in chosen], dtype=float)
            b = numpy.array([cases_list[i][4] for i in chosen], dtype=float)
            numpy.save(Path(folder) / "a.npy", a)
            numpy.save(Path(folder) / "b.npy", b)
            name = "ciede2000" if method == "2000" else "cie94"
            script = ("import numpy, tintora, sys; f = sys.argv[1]; "
                      "a = numpy.load(f + '/a.npy'); b = numpy.load(f + '/b.npy'); "
                      f"numpy.save(f + '/out.npy', tintora.delta_e(a, b, '{name}', threads=1))")
            subprocess.run([sys.executable, "-c", script, folder], check=True,
                           env={**os.environ, "PYTHONPATH": module_folder})
            for i, v in zip(chosen, numpy.load(Path(folder) / "out.npy")):
                out[i] = float(v)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--values", required=True, help="the colour_difference_driver program")
    parser.add_argument("--pairs", type=int, default=2500, help="pairs of each class")
    parser.add_argument("--seed", type=int, default=37)
    parser.add_argument("--workers", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--baseline-module", help="a folder holding an older tintora module")
    args = parser.parse_args()

    all_cases = cases(args.pairs, args.seed)
    lines = []
    for _, method, weights, p, q in all_cases:
        lines.append(hex_line(method, weights, p, q))
        if method == "2000":
            lines.append(hex_line(method, weights, q, p))
    values = computed_values(args.values, lines)
    with ProcessPoolExecutor(args.workers) as pool:
        exact_values = list(pool.map(exact, all_cases, chunksize=200))
    baseline = baseline_values(args.baseline_module, all_cases) if args.baseline_module else None

    rows = {}
    failures = []
    at = 0
    for i, (case, exact_value) in enumerate(zip(all_cases, exact_values)):
        name, method, weights, p, q = case
        value = values[at]
        if method == "2000":
            swapped = values[at + 1]
            at += 2
            if not (value == swapped or (math.isnan(value) and math.isnan(swapped))):
                failures.append(f"{name}: CIEDE2000 {p} against {q} is {value!r} one way round, "
                                f"{swapped!r} the other")
        else:
            at += 1
        key = (name, "CIEDE2000" if method == "2000" else "CIE94")
        row = rows.setdefault(key, {"rows": 0, "wrong": 0, "undecided": 0, "ulps": 0.0,
                                    "relative": 0.0, "old wrong": 0, "old ulps": 0.0,
                                    "old relative": 0.0, "old rows": 0})
        wrong, ulps, relative = judge(value, exact_value)
        row["rows"] += 1
        row["undecided"] += wrong is None
        row["ulps"] = max(row["ulps"], ulps)
        row["relative"] = max(row["relative"], relative)
        if wrong or ulps > MAX_ULPS:
            row["wrong"] += bool(wrong)
            failures.append(f"{name}: {key[1]} {weights} of {p} and {q} is {value!r}, exactly "
                            f"{reference.mp.nstr(exact_value, 25)} ({ulps:.3g} ulps)")
        if baseline is not None and baseline[i] is not None:
            old_wrong, old_ulps, old_relative = judge(baseline[i], exact_value)
            row["old rows"] += 1
            row["old wrong"] += bool(old_wrong)
            row["old ulps"] = max(row["old ulps"], old_ulps)
            row["old relative"] = max(row["old relative"], old_relative)

    header = f"{'class':18} {'formula':9} {'rows':>8} {'wrong':>6} {'max ulps':>9} {'max rel':>9}"
    if baseline is not None:
        header += f"   {'baseline: rows':>14} {'wrong':>6} {'max ulps':>9} {'max rel':>9}"
    print(header)
    for (name, formula), row in rows.items():
        line = (f"{name:18} {formula:9} {row['rows']:>8} {row['wrong']:>6} {row['ulps']:>9.3g} "
                f"{row['relative']:>9.3g}")
        if baseline is not None:
            line += (f"   {row['old rows']:>14} {row['old wrong']:>6} {row['old ulps']:>9.3g} "
                     f"{row['old relative']:>9.3g}")
        print(line)
    undecided = sum(row["undecided"] for row in rows.values())
    print(f"{len(all_cases)} pairs; {undecided} too near a tie (or too large) to tell at four "
          f"decimals")
    for failure in failures[:20]:
        print("FAILED", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
