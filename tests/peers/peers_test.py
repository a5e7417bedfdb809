#!/usr/bin/python3
"""Tintora's colorimetry of the CSS Color 4 systems side by side with Color.js and culori (npm,
pinned in package-lock.json, installed with `npm ci` under the build tree and run with node).

Each library converts random 8-bit RGB colours and the edges into each of the eight systems, and
random colours of each system to XYZ; tests/colorimetry/colour_systems_driver gives Tintora's.
Where a library's conventions are Tintora's, the two agree to SAME_BOUND of the system's scale
(the last bits of matrices and of cube roots and powers). Every other difference must be one of
the causes below, each shown by computing the library's value again in 50 digits
(tests/support/colour_reference.py) with its own convention in place of Tintora's:

- culori's Rec. 2020 uses the inverse BT.2020 camera curve (alpha 1.09929682680944, beta
  0.018053968510807), not the pure gamma 2.4 that CSS Color 4 gives it now;
- culori's Bradford matrices are derived from the inverse cone matrix rounded to seven decimals,
  as Bruce Lindbloom prints it (as CSS Color 4's sample code once had them);
- culori sets a* = b* = 0 for an RGB colour with R = G = B (its Bradford matrices do not take
  the white to the white exactly);
- a grey has no hue: where Tintora's chroma is below its grey limit (hue 0), a library may give
  none or the hue of its rounding.

    peers_test.py --driver build/default/bin/colour_systems_driver --work build/default/peers \\
        [--report]

--report prints, per library, system and way, the cause and the largest difference from Tintora
in units of the scale and of the last digit Tintora shows; and the difference the ICC's rounded
D50 white would make to L*a*b*.
"""

import argparse
import json
import math
import os
import random
import shutil
import subprocess
import sys
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "support"))

import colour_reference as ref  # noqa: E402
from tally import Tally  # noqa: E402

SAME_BOUND = 1e-13  # of the system's scale: a few hundred ulps at most
EXPLAINED_BOUND = 1e-12  # a library against its own convention recomputed in 50 digits
SYSTEMS = list(ref.SYSTEMS)
DECIMALS = {"sRGB-linear": 5, "P3": 5, "Rec2020": 5, "OKLab": 5, "OKLCh": 5,
            "XYZ-D50": 2, "Lab-D50": 2, "LCh-D50": 2, "XYZ": 2}
POLAR = {"OKLCh": "OKLab", "LCh-D50": "Lab-D50"}
mpf = ref.mpf


# The conventions of the libraries that are not Tintora's, in 50 digits.

ALPHA = mpf("1.09929682680944")
BETA = mpf("0.018053968510807")


def camera_encode(v):
    a = abs(v)
    return mpf("4.5") * v if a <= BETA else ref.sign_of(v) * (ALPHA * a ** mpf("0.45") - (ALPHA - 1))


def camera_decode(c):
    c = ref.to_mpf(c)
    a = abs(c)
    if a < BETA * mpf("4.5"):
        return c / mpf("4.5")
    return ref.sign_of(c) * ((a + ALPHA - 1) / ALPHA) ** (1 / mpf("0.45"))


def lindbloom_bradford(source, target):
    """Bradford with the inverse cone matrix rounded to seven decimals."""
    inverse = [[Fraction(round(float(v), 7)).limit_denominator(10**7) for v in row]
               for row in ref.inverse(ref.BRADFORD)]
    rho_s = ref.mat_vec(ref.BRADFORD, ref.xyz_of(source))
    rho_t = ref.mat_vec(ref.BRADFORD, ref.xyz_of(target))
    return ref.as_mpf(ref.mat_mat(inverse, ref.mat_mat(
        ref.diagonal([t / s for t, s in zip(rho_t, rho_s)]), ref.BRADFORD)))


LINDBLOOM_TO_D50 = lindbloom_bradford(ref.D65, ref.D50)
LINDBLOOM_TO_D65 = lindbloom_bradford(ref.D50, ref.D65)


def rec2020_camera(way, values_or_xyz):
    if way == "from":
        linear = ref.mat_vec(ref.as_mpf(ref.MATRICES["XYZ to Rec2020"]), values_or_xyz)
        return [camera_encode(v) for v in linear]
    return ref.mat_vec(ref.as_mpf(ref.MATRICES["Rec2020 to XYZ"]),
                       [camera_decode(c) for c in values_or_xyz])


def d50_lindbloom(system, way, values_or_xyz):
    if way == "from":
        d50 = ref.mat_vec(LINDBLOOM_TO_D50, values_or_xyz)
        if system == "XYZ-D50":
            return [100 * v for v in d50]
        lab = ref.lab_of(d50, ref.D50_WHITE)
        return lab if system == "Lab-D50" else ref.to_polar(lab)
    values = [ref.to_mpf(v) for v in values_or_xyz]
    if system == "XYZ-D50":
        return ref.mat_vec(LINDBLOOM_TO_D65, [v / 100 for v in values])
    lab = values if system == "Lab-D50" else ref.from_polar(values)
    return ref.mat_vec(LINDBLOOM_TO_D65, ref.xyz_of_lab(lab, ref.D50_WHITE))


# The cases.

def cases(rng):
    rgb = [[255, 255, 255], [0, 0, 0], [128, 128, 128], [255, 0, 0], [0, 255, 0], [0, 0, 255],
           [255, 255, 0], [1, 1, 1], [127, 128, 128]]
    rgb += [[rng.randrange(256) for _ in range(3)] for _ in range(2000)]
    given = {}
    for s in SYSTEMS:
        values = []
        for _ in range(300):
            row = []
            for low, high in RANGES[s]:
                row.append(round(rng.uniform(low, high), 5))
            values.append(row)
        given[s] = values
    return rgb, given


RANGES = {
    "sRGB-linear": ((0, 1),) * 3, "P3": ((0, 1),) * 3, "Rec2020": ((0, 1),) * 3,
    "OKLab": ((0, 1), (-0.4, 0.4), (-0.4, 0.4)), "OKLCh": ((0, 1), (0, 0.4), (0, 360)),
    "XYZ-D50": ((0, 100),) * 3, "Lab-D50": ((0, 100), (-125, 125), (-125, 125)),
    "LCh-D50": ((0, 100), (0, 150), (0, 360)),
}


def run_node(work, requests):
    out = subprocess.run(["node", str((work / "peers.mjs").resolve())], input=json.dumps(requests),
                         capture_output=True, text=True, check=True, cwd=work).stdout
    return [[math.nan if v == "nan" else v for v in row] for row in json.loads(out)]


def run_driver(driver, lines):
    out = subprocess.run([driver], input="\n".join(lines) + "\n", capture_output=True, text=True,
                         check=True).stdout.splitlines()
    return [[float(v) for v in line.split()] for line in out]


def install(work):
    work.mkdir(parents=True, exist_ok=True)
    for name in ("package.json", "package-lock.json", "peers.mjs"):
        shutil.copyfile(HERE / name, work / name)
    # npm's cache in the work folder too, not in the user's home.
    environment = dict(os.environ, npm_config_cache=str(work / "npm-cache"))
    subprocess.run(["npm", "ci", "--no-audit", "--no-fund", "--loglevel=error"], cwd=work,
                   check=True, env=environment)


def hue_gap(a, b):
    d = abs(a - b) % 360.0
    return min(d, 360.0 - d)


class Findings:
    """Per library, system and way: the cause of the differences and the largest one."""

    def __init__(self):
        self.rows = {}

    def note(self, key, cause, scaled, shown):
        row = self.rows.setdefault(key, {})
        old = row.get(cause, (0.0, 0.0, 0))
        row[cause] = (max(old[0], scaled), max(old[1], shown), old[2] + 1)

    def report(self):
        for (library, system, way), causes in sorted(self.rows.items()):
            for cause, (scaled, shown, count) in sorted(causes.items()):
                print(f"  {library:8} {way:5} {system:12} {cause:42} {count:5} colours  "
                      f"largest {scaled:.1e} of the scale, {shown:.1e} of the last digit shown")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--driver", required=True)
    parser.add_argument("--work", required=True, type=Path)
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()
    install(args.work)
    tally = Tally("Color.js and culori beside Tintora")
    findings = Findings()
    rng = random.Random(36)
    rgb_colours, given = cases(rng)

    # Requests: RGB into every system, every system to XYZ; the same for both libraries.
    items = []  # (way, system, Tintora's input line, the libraries' from, to, values)
    for rgb in rgb_colours:
        for s in SYSTEMS:
            items.append(("from", s, f"rgb-to {s} {rgb[0]} {rgb[1]} {rgb[2]}", "RGB", s,
                          [c / 255 for c in rgb], rgb))
    for s in SYSTEMS:
        for v in given[s]:
            peer_values = [x / 100 for x in v] if s == "XYZ-D50" else v
            items.append(("to", s, f"to {s} {v[0]!r} {v[1]!r} {v[2]!r}", s, "XYZ", peer_values, v))
    tintora = run_driver(args.driver, [item[2] for item in items])
    answers = {}
    for library in ("colorjs", "culori"):
        answers[library] = run_node(args.work, [[library, f, t, v] for _, _, _, f, t, v, _ in items])

    for library in ("colorjs", "culori"):
        for item, ours, theirs in zip(items, tintora, answers[library]):
            way, s, _, _, _, _, values = item
            if way == "from" and s == "XYZ-D50":
                theirs = [100 * x for x in theirs]
            judge(tally, findings, library, way, s, values, ours, theirs)

    if args.report:
        findings.report()
        icc_d50_report(rgb_colours)
    tally.finish()


def judge(tally, findings, library, way, s, values, ours, theirs):
    target = s if way == "from" else "XYZ"
    scale = ref.SCALES[s] if way == "from" else (1, 1, 1)
    name = f"{library} {way} {s} {values}"
    grey = way == "from" and s in POLAR and ours[1] < 1e-9
    # Which convention the library follows here.
    cause = "same conventions"
    expected = None
    if library == "culori" and s == "Rec2020":
        cause = "BT.2020 camera curve"
        expected = rec2020_camera(way, ref.to_xyz("RGB", values) if way == "from" else values)
    elif library == "culori" and s in ("XYZ-D50", "Lab-D50", "LCh-D50"):
        cause = "Bradford, inverse cone rounded to 7 decimals"
        expected = d50_lindbloom(s, way, ref.to_xyz("RGB", values) if way == "from" else values)
        if way == "from" and s != "XYZ-D50" and values[0] == values[1] == values[2]:
            cause = "R = G = B: culori sets a* = b* = 0"
            expected = [expected[0], mpf(0), mpf(0)]
            grey = True
    differences = []
    for k in range(3):
        if s in POLAR and way == "from" and k == 2:
            if math.isnan(theirs[2]) or grey:
                # No hue, or the hue of a grey's rounding: Tintora shows 0 for the grey.
                tally.check(name, grey, f"hue {theirs[2]} against Tintora's {ours}")
                continue
            d = hue_gap(ours[2], theirs[2])
            differences.append(d / 360 * min(1.0, ours[1] / scale[1] * 1e3))
            continue
        differences.append(abs(ours[k] - theirs[k]) / (scale[k] * max(1.0, abs(ours[k]) / scale[k])))
    largest = max(differences) if differences else 0.0
    if expected is not None:
        own = max(abs(float(e) - t) / (scale[k] * max(1.0, abs(t) / scale[k]))
                  for k, (e, t) in enumerate(zip(expected, theirs))
                  if not (s in POLAR and way == "from" and k == 2 and (grey or math.isnan(t))))
        tally.check(name + f" ({cause})", own <= EXPLAINED_BOUND,
                    f"{theirs} is not its convention's {[float(e) for e in expected]}")
    elif cause == "same conventions":
        tally.check(name, largest <= SAME_BOUND,
                    f"{theirs} against Tintora's {ours}: {largest:.2e} of the scale")
    if grey and cause == "same conventions":
        cause = "same conventions; a grey, no hue"
    shown = largest * max(scale) / 10.0 ** -DECIMALS[target] if target != "XYZ" else 0.0
    findings.note((library, s, way), cause, largest, shown)


def icc_d50_report(rgb_colours):
    """L*a*b* and XYZ-D50 with the ICC's D50 (0.9642, 1, 0.8249) against Tintora's D50 from CSS's
    chromaticity, the largest difference per value: adapted to the ICC white by Bradford and
    relative to it; and adapted to Tintora's D50 but relative to the ICC white (as CSS Color 4's
    sample code once had it)."""
    icc = [Fraction("0.9642"), Fraction(1), Fraction("0.8249")]
    rho_s = ref.mat_vec(ref.BRADFORD, ref.xyz_of(ref.D65))
    rho_t = ref.mat_vec(ref.BRADFORD, icc)
    to_icc = ref.as_mpf(ref.mat_mat(ref.inverse(ref.BRADFORD), ref.mat_mat(
        ref.diagonal([t / s for t, s in zip(rho_t, rho_s)]), ref.BRADFORD)))
    worst = {"adapted": [0.0] * 3, "white only": [0.0] * 3, "XYZ-D50": [0.0] * 3}
    for rgb in rgb_colours:
        xyz = ref.to_xyz("RGB", rgb)
        ours = ref.from_xyz("Lab-D50", xyz)
        d50_icc = ref.mat_vec(to_icc, xyz)
        d50 = ref.mat_vec(ref.as_mpf(ref.MATRICES["D65 to D50"]), xyz)
        variants = {"adapted": ref.lab_of(d50_icc, icc), "white only": ref.lab_of(d50, icc),
                    "XYZ-D50": [100 * v for v in d50_icc]}
        ours_xyz = ref.from_xyz("XYZ-D50", xyz)
        for name, theirs in variants.items():
            mine = ours_xyz if name == "XYZ-D50" else ours
            worst[name] = [max(w, float(abs(a - b))) for w, a, b in zip(worst[name], mine, theirs)]
    for name, values in worst.items():
        print(f"  ICC D50 ({name}) against x 0.3457, y 0.3585 over the RGB colours: up to "
              + ", ".join(f"{v:.4f}" for v in values))


if __name__ == "__main__":
    main()
