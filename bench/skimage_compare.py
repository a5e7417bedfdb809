#!/usr/bin/python3
"""The conversion cycle beside scikit-image, in one run: a million RGB colours to L*a*b*.

    /usr/bin/python3 bench/skimage_compare.py [build/default/bin/core_bench]

scikit-image's rgb2lab converts the whole array at once, vectorised by numpy (Debian's
python3-skimage); core_bench's BM_RgbToLabWithoutWavelength runs the cycle without the
dominant wavelength over a million colours, each on its own, as tintora-convert does. Both are
given whole 8-bit values (as pictures hold them) and values with three decimals, and the
nanoseconds a colour are printed side by side, each the best of several runs.
"""

import json
import subprocess
import sys
import time
from pathlib import Path

import numpy
from skimage.color import rgb2lab

ROOT = Path(__file__).resolve().parent.parent
COLOURS = 1_000_000
RUNS = 5


def skimage_ns(whole):
    rng = numpy.random.default_rng(13)
    if whole:
        image = rng.integers(0, 256, size=(COLOURS, 1, 3), dtype=numpy.uint8)
    else:
        image = rng.integers(0, 255_001, size=(COLOURS, 1, 3)) / 1000.0 / 255.0
    best = float("inf")
    for _ in range(RUNS):
        start = time.perf_counter()
        rgb2lab(image)
        best = min(best, time.perf_counter() - start)
    return best / COLOURS * 1e9


def tintora_ns(core_bench):
    report = subprocess.run(
        [str(core_bench), "--benchmark_filter=BM_RgbToLabWithoutWavelength",
         f"--benchmark_repetitions={RUNS}", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    best = {}
    for run in json.loads(report)["benchmarks"]:
        if run.get("run_type") != "iteration":
            continue
        arg = run["name"].split("/")[1]
        ns = 1e9 / run["items_per_second"]
        best[arg] = min(best.get(arg, float("inf")), ns)
    return best["0"], best["1"]


def main():
    core_bench = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/default/bin/core_bench"
    ours_whole, ours_decimals = tintora_ns(core_bench)
    theirs_whole, theirs_decimals = skimage_ns(True), skimage_ns(False)
    print(f"{'RGB to L*a*b*, ns a colour':32} {'Tintora':>8} {'scikit-image':>13} {'ratio':>6}")
    for name, ours, theirs in (("whole 8-bit values", ours_whole, theirs_whole),
                               ("three decimals", ours_decimals, theirs_decimals)):
        print(f"{name:32} {ours:8.1f} {theirs:13.1f} {ours / theirs:6.2f}")


if __name__ == "__main__":
    main()
