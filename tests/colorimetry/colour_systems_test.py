#!/usr/bin/python3
"""The colorimetry of the CSS Color 4 systems held against the 50-digit reference
(tests/support/colour_reference.py), through tests/colorimetry/colour_systems_driver.cpp:

- every derived matrix is the double nearest the exact one;
- 10,000 random RGB colours of 8-bit values into each system, as a conversion from RGB computes
  them; 10,000 random colours of the systems (in range, and a fifth outside it) to XYZ; 2,000
  random XYZ colours, inside and outside the spectrum locus, into each system; and the edges:
  black, white, greys, primaries, the transfer functions' joins, values below 0 and above 1, hues
  0 and 360 and beyond;
- each within a bound of a few units in the last place of its scale (ERROR_BOUND, below);
- round trips through XYZ within 1e-12 of the scale;
- inf and nan come out as inf or nan, never as a finite number.

    colour_systems_test.py build/default/bin/colour_systems_driver [--report]

--report prints the largest errors found, per system and way, in units in the last place of the
scale and in units of the last digit the tool shows.
"""

import math
import random
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))

import colour_reference as ref  # noqa: E402
from tally import Tally  # noqa: E402

ULP = 2.0 ** -52
# Errors are weighed in units of ULP times the component's scale (its system's scale, or the
# size of the colour's values where they are larger). Each way is a matrix product, with
# coefficients up to 3.24 and sums whose terms cancel up to a factor of about 4, and at most one
# transfer function (a pow or cube root within an ulp; l^(1/2.4) within 3); the cube roots of
# OKLab and L*a*b* are followed by differences scaled by up to 500 (a*) over a scale of 100, and
# OKLab's second matrix (coefficients up to 2.43). Together that is a few tens of units in the
# worst case; the measured largest are 1 to 16 (see --report). The bound leaves room above them.
ERROR_BOUND = 48
ROUND_TRIP_BOUND = 1e-12
DIGITS_SHOWN = {
    "sRGB-linear": (5, 5, 5), "P3": (5, 5, 5), "Rec2020": (5, 5, 5),
    "OKLab": (5, 5, 5), "OKLCh": (5, 5, 2),
    "XYZ-D50": (2, 2, 2), "Lab-D50": (2, 2, 2), "LCh-D50": (2, 2, 2),
}
POLAR = {"OKLCh": 1, "LCh-D50": 100}  # the scale of the chroma of the polar systems


def run_driver(driver, lines):
    out = subprocess.run([driver], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    assert len(out) == len(lines), "the driver answered %d of %d lines" % (len(out), len(lines))
    return [[float(v) for v in line.split()] if line != "?" else None for line in out]


def text(v):
    return repr(float(v))


class Errors:
    """The largest error seen per system and way, in scale ulps and in shown digits."""

    def __init__(self):
        self.worst = {}

    def note(self, key, ulps, digits, name):
        old = self.worst.get(key, (0.0, 0.0, "", ""))
        self.worst[key] = (max(old[0], ulps), max(old[1], digits),
                           name if ulps > old[0] else old[2], name if digits > old[1] else old[3])

    def report(self):
        for key in sorted(self.worst):
            ulps, digits, worst_ulps, worst_digits = self.worst[key]
            print(f"  {key:<20} {ulps:6.2f} ulp of the scale ({worst_ulps}); "
                  f"{digits:.1e} of the last digit shown ({worst_digits})")


def hue_difference(a, b):
    d = abs(a - b) % 360.0
    return min(d, 360.0 - d)


def compare(tally, errors, name, system, way, values, expected, size):
    """values (doubles) against expected (50-digit) for a colour of `system`; `size` is the
    size of the colour's inputs, in units of the system's scale."""
    if values is None:
        tally.check(name, False, "the driver could not read the request")
        return
    scales = ref.SCALES[system] if way != "to XYZ" else (1, 1, 1)
    digits = DIGITS_SHOWN[system] if way != "to XYZ" else (None, None, None)
    for i in range(3):
        exact = expected[i]
        scale = max(scales[i] * max(1.0, size), abs(float(exact)))
        if way != "to XYZ" and system in POLAR and i == 2:
            chroma = float(expected[1])
            if chroma < 1e-6 * POLAR[system]:
                continue  # the hue of a near-grey is the rounding of its a and b: no reference
            error = hue_difference(values[i], float(exact))
            unit = ULP * (360 + math.degrees(POLAR[system] * max(1.0, size) / chroma))
        else:
            error = float(abs(mpf_of(values[i]) - exact))
            unit = ULP * scale
        ulps = error / unit
        shown = error / 10.0 ** -digits[i] if digits[i] is not None else 0.0
        errors.note(f"{system} {way}", ulps, shown, name)
        if not ulps <= ERROR_BOUND:
            tally.check(name, False, f"component {i}: {values[i]!r}, exactly {float(exact)!r}, "
                                     f"{ulps:.1f} ulp of the scale")
            return
    tally.check(name, True, "")


# The sRGB curve's two pieces do not meet: 0.04045 decodes to 0.04045/12.92, above 0.0031308,
# which encodes by the power to 0.0404499704. Encoded values in that band come back at its foot.
SRGB_CURVE_GAP = (float(ref.srgb_curve_encode(ref.srgb_curve_decode("0.04045"))), 0.04045)


def round_trip_slack(system, values, size):
    """What a round trip may lose beyond 1e-12 of the scale, per value: where the power to the
    system has an infinite slope at 0 (the cube root of OKLab, Rec. 2020's l^(1/2.4)), a linear
    value a few units in the last place (of the colour's size) off shows as
    (|l| + 8 ulp)^p - |l|^p; and in the sRGB curve's gap, the gap."""
    e = 8 * ULP * size
    if system == "Rec2020":
        return [float((abs(ref.to_mpf(c)) ** ref.mpf(2.4) + e) ** (ref.mpf(5) / 12) - abs(c))
                for c in values]
    if system == "P3":
        low, high = SRGB_CURVE_GAP
        return [high - low if low <= abs(c) <= high else 0.0 for c in values]
    if system in ("OKLab", "OKLCh"):
        lab = values if system == "OKLab" else ref.from_polar([ref.to_mpf(x) for x in values])
        root = ref.mat_vec(ref.as_mpf(ref.MATRICES["OKLab to LMS'"]), [ref.to_mpf(x) for x in lab])
        off = [(abs(r) ** 3 + e) ** (ref.mpf(1) / 3) - abs(r) for r in root]
        forward = ref.MATRICES["LMS' to OKLab"]
        lab_slack = [float(sum(abs(ref.to_mpf(m)) * d for m, d in zip(row, off))) for row in forward]
        if system == "OKLab":
            return lab_slack
        return [lab_slack[0], max(lab_slack[1:]), max(lab_slack[1:])]
    return [0.0, 0.0, 0.0]


def mpf_of(v):
    return ref.to_mpf(v)


def uniform(rng, low, high, decimals=None):
    v = rng.uniform(low, high)
    return round(v, decimals) if decimals is not None else v


# Random values of each system: in range (as typed, to five decimals, or any double), and a fifth
# outside it.
IN_RANGE = {
    "sRGB-linear": ((0, 1),) * 3, "P3": ((0, 1),) * 3, "Rec2020": ((0, 1),) * 3,
    "OKLab": ((0, 1), (-0.4, 0.4), (-0.4, 0.4)), "OKLCh": ((0, 1), (0, 0.4), (0, 360)),
    "XYZ-D50": ((0, 100),) * 3, "Lab-D50": ((0, 100), (-128, 128), (-128, 128)),
    "LCh-D50": ((0, 100), (0, 150), (0, 360)),
}


def random_values(rng, system):
    outside = rng.random() < 0.2
    decimals = 5 if rng.random() < 0.5 else None
    values = []
    for low, high in IN_RANGE[system]:
        if outside:
            width = high - low
            low, high = low - width / 2, high + width / 2
            if system in POLAR and (low, high) == (-180, 540):
                low, high = -720, 720
        values.append(uniform(rng, low, high, decimals))
    return values


def edges():
    """(system, values, what) of the edges, given in each system."""
    d50 = ref.D50_WHITE
    rows = []
    for s in ("sRGB-linear", "P3", "Rec2020"):
        rows += [(s, [0, 0, 0], "black"), (s, [1, 1, 1], "white"),
                 (s, [0.5, 0.5, 0.5], "grey"), (s, [0.04045, 0.04045, 0.04045], "grey at the join"),
                 (s, [1, 0, 0], "red"), (s, [0, 1, 0], "green"), (s, [0, 0, 1], "blue"),
                 (s, [-0.5, 1.5, 0.2], "below 0 and above 1"), (s, [-1, -1, -1], "negative grey"),
                 (s, [0.04045, -0.04045, 0.040451], "either side of the join"),
                 (s, [0.0031308, -0.0031308, 1e-300], "tiny values"),
                 (s, [1000, -1000, 2], "far outside")]
    rows += [("OKLab", [0, 0, 0], "black"), ("OKLab", [1, 0, 0], "white"),
             ("OKLab", [0.5, 0, 0], "grey"), ("OKLab", [1.2, -0.5, 0.5], "outside"),
             ("OKLab", [-0.1, 0.1, -0.1], "negative lightness")]
    rows += [("OKLCh", [0.7, 0.1, h], f"hue {h}") for h in (0, 90, 180, 270, 360, 359.999, -90,
                                                             720, 45)]
    rows += [("OKLCh", [1, 0, 0], "white"), ("OKLCh", [0.5, 0, 200], "grey with a hue"),
             ("OKLCh", [0.5, -0.1, 30], "negative chroma")]
    rows += [("XYZ-D50", [0, 0, 0], "black"),
             ("XYZ-D50", [100 * float(d50[0]), 100, 100 * float(d50[2])], "D50 white"),
             ("XYZ-D50", [50, 50, 50], "equal XYZ"), ("XYZ-D50", [-10, 120, 300], "outside")]
    rows += [("Lab-D50", [0, 0, 0], "black"), ("Lab-D50", [100, 0, 0], "white"),
             ("Lab-D50", [50, 0, 0], "grey"), ("Lab-D50", [8, 0, 0], "L* at the join"),
             ("Lab-D50", [5, 20, -20], "dark, below the join"),
             ("Lab-D50", [-10, 200, -200], "outside")]
    rows += [("LCh-D50", [60, 40, h], f"hue {h}") for h in (0, 90, 180, 270, 360, -45, 1080)]
    rows += [("LCh-D50", [100, 0, 0], "white")]
    return rows


RGB_EDGES = [[0, 0, 0], [255, 255, 255], [128, 128, 128], [1, 1, 1], [10, 10, 10],
             [255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0], [0, 255, 255], [255, 0, 255],
             [254.5, 0.5, 127.25], [-20, 300, 128], [1e-3, 0, 0]]


def main():
    driver = sys.argv[1]
    report = "--report" in sys.argv
    tally = Tally("colour systems against the 50-digit reference")
    errors = Errors()
    rng = random.Random(35)
    systems = list(ref.SYSTEMS)

    # Every matrix: the double nearest the exact one.
    names = [n for n in ref.MATRICES if n not in ("D65 to D50", "D50 to D65")]
    got = run_driver(driver, [f"matrix {n}" for n in names])
    for name, values in zip(names, got):
        exact = [ref.nearest_double(v) for row in ref.MATRICES[name] for v in row]
        tally.check(f"matrix {name}", values == exact,
                    f"{values} is not the nearest {exact}")
    folded = {
        "XYZ to XYZ-D50": [[100 * v for v in row] for row in ref.MATRICES["D65 to D50"]],
        "XYZ-D50 to XYZ": [[v / 100 for v in row] for row in ref.MATRICES["D50 to D65"]],
        "XYZ to D50 ratios": [[v / w for v in row] for row, w in
                              zip(ref.MATRICES["D65 to D50"], ref.D50_WHITE)],
        "D50 ratios to XYZ": [[v * w for v, w in zip(row, ref.D50_WHITE)] for row in
                              ref.MATRICES["D50 to D65"]],
    }
    got = run_driver(driver, [f"matrix {n}" for n in folded])
    for (name, m), values in zip(folded.items(), got):
        exact = [ref.nearest_double(v) for row in m for v in row]
        tally.check(f"matrix {name}", values == exact, f"{values} is not the nearest {exact}")

    # RGB colours into each system, as a conversion from RGB computes them: the XYZ of the
    # cycle, then the system's own conversion.
    rgb_colours = RGB_EDGES + [[rng.randrange(256) for _ in range(3)] for _ in range(10_000)]
    lines, expected = [], []
    for rgb in rgb_colours:
        xyz = ref.to_xyz("RGB", rgb)
        for s in systems:
            lines.append(f"rgb-to {s} " + " ".join(text(v) for v in rgb))
            expected.append((s, rgb, ref.from_xyz(s, xyz)))
    for line, (s, rgb, exact), got in zip(lines, expected, run_driver(driver, lines)):
        compare(tally, errors, f"RGB {rgb} to {s}", s, "from RGB", got, exact, 1.0)

    # Colours of each system to XYZ, and back.
    given = [(s, v, what) for s, v, what in edges()]
    for i in range(10_000):
        s = systems[i % len(systems)]
        given.append((s, random_values(rng, s), "random"))
    to_lines = [f"to {s} " + " ".join(text(x) for x in v) for s, v, _ in given]
    round_lines = [f"round {s} " + " ".join(text(x) for x in v) for s, v, _ in given]
    for (s, v, what), got, back in zip(given, run_driver(driver, to_lines),
                                       run_driver(driver, round_lines)):
        size = max(1.0, max(abs(x) / sc for x, sc in zip(v, ref.SCALES[s]) if sc != 360))
        exact = ref.to_xyz(s, v)
        name = f"{s} {v} ({what}) to XYZ"
        compare(tally, errors, name, s, "to XYZ", got, exact, max(size, *(abs(float(x)) for x in exact)))
        # The round trip: the values again, within 1e-12 of the scale, or of what the last bit
        # of the linear light becomes where a power has an infinite slope (round_trip_slack).
        slack = round_trip_slack(s, v, max(1.0, *(abs(float(x)) for x in exact)))
        ok = back is not None
        worst = 0.0
        for k in range(3):
            if not ok:
                break
            scale = ref.SCALES[s][k] * size
            allowed = ROUND_TRIP_BOUND * scale + slack[k]
            if s in POLAR and k == 2:
                if abs(v[1]) < 1e-3 * POLAR[s]:
                    continue  # a hue wherever the chroma gives it meaning
                # a negative chroma comes back as its opposite hue
                expected_hue = v[2] % 360 if v[1] >= 0 else (v[2] + 180) % 360
                error = hue_difference(back[2], expected_hue)
                allowed = ROUND_TRIP_BOUND * 360 + math.degrees(slack[1] / abs(v[1]))
            elif s in POLAR and k == 1:
                error = abs(back[1] - abs(v[1]))
            else:
                error = abs(back[k] - v[k])
            worst = max(worst, error / allowed)
        tally.check(f"{s} {v} ({what}) round trip", ok and worst <= 1,
                    f"came back as {back}, {worst:.2f} of the bound off")

    # XYZ colours into each system: within the spectrum locus and far outside it.
    xyz_colours = [[0, 0, 0], [float(v) for v in ref.xyz_of(ref.D65)], [1e-300, 0, 0],
                   [2, -1, 0.5], [0.3, 0.0, 0.0], [0.0, 0.0, 1.5]]
    xyz_colours += [[uniform(rng, -0.5, 1.5) for _ in range(3)] for _ in range(2_000)]
    lines = [f"from {s} " + " ".join(text(x) for x in xyz) for xyz in xyz_colours for s in systems]
    cases = [(s, xyz) for xyz in xyz_colours for s in systems]
    for (s, xyz), got in zip(cases, run_driver(driver, lines)):
        compare(tally, errors, f"XYZ {xyz} to {s}", s, "from XYZ", got, ref.from_xyz(s, xyz),
                max(abs(x) for x in xyz))

    # inf and nan: every value that depends on them is inf or nan, never a finite number.
    specials = [[math.inf, 0.5, 0.5], [0.5, -math.inf, 0.5], [math.nan, 0.5, 0.5],
                [0.5, 0.5, math.nan]]
    lines = [f"{way} {s} " + " ".join(text(x) for x in v)
             for way in ("to", "from") for s in systems for v in specials]
    for line, got in zip(lines, run_driver(driver, lines)):
        finite = [] if got is None else [x for x in got if math.isfinite(x)]
        tally.check(line, got is not None and not finite, f"gave {got}")

    if report:
        errors.report()
    tally.finish()


if __name__ == "__main__":
    main()
