#!/usr/bin/python3
"""The conversion cycle and the library beside scikit-image, in one run: a million RGB colours
to L*a*b*, in memory.

    /usr/bin/python3 bench/skimage_compare.py [build/default/bin]

scikit-image's rgb2lab converts the whole array at once, vectorised by numpy (Debian's
python3-skimage); core_bench's BM_RgbToLabWithoutWavelength runs the cycle without the
dominant wavelength over a million colours, each on its own, as tintora-convert does, and
library_bench's BM_ConvertMany the library's convert_many over the whole array, on one thread
and on two. All are given whole 8-bit values (as pictures hold them) and values with three
decimals.

The two run in turn, round after round, so that a machine whose speed drifts weighs on both
alike. Printed: the nanoseconds a colour of each, the best of the rounds, and the median over the
rounds of scikit-image's time over Tintora's within a round (the speed-up).
"""

import json
import statistics
import subprocess
import sys
import time
from pathlib import Path

import numpy
from skimage.color import rgb2lab

ROOT = Path(__file__).resolve().parent.parent
COLOURS = 1_000_000
ROUNDS = 7
SHAPES = (("whole 8-bit values", "0"), ("three decimals", "1"))


def skimage_images():
    rng = numpy.random.default_rng(13)
    return {
        "0": rng.integers(0, 256, size=(COLOURS, 1, 3), dtype=numpy.uint8),
        "1": rng.integers(0, 255_001, size=(COLOURS, 1, 3)) / 1000.0 / 255.0,
    }


def skimage_ns(image):
    """The best of three calls: core_bench's figure is itself the mean of many passes, and a
    single call of rgb2lab may pay for the operating system's mapping of its arrays."""
    best = float("inf")
    for _ in range(3):
        start = time.perf_counter()
        rgb2lab(image)
        best = min(best, time.perf_counter() - start)
    return best / COLOURS * 1e9


# What is timed on Tintora's side: (name, program, benchmark filter, the name's part after the
# shape's argument, or None).
TINTORA = (("cycle, colour by colour", "core_bench", "BM_RgbToLabWithoutWavelength", None),
           ("convert_many, 1 thread", "library_bench", "BM_ConvertMany/[01]/1/", "1"),
           ("convert_many, 2 threads", "library_bench", "BM_ConvertMany/[01]/2/", "2"))


def tintora_ns(bin_dir, program, pattern):
    """One run of both shapes: the nanoseconds a colour, by the shape's argument."""
    report = subprocess.run(
        [str(bin_dir / program), f"--benchmark_filter={pattern}", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    return {run["name"].split("/")[1]: 1e9 / run["items_per_second"]
            for run in json.loads(report)["benchmarks"]}


def main():
    bin_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build/default/bin"
    images = skimage_images()
    for image in images.values():
        rgb2lab(image)  # numpy's and scikit-image's first call loads and sets up what they use
    ours = {(name, arg): [] for name, *_ in TINTORA for _, arg in SHAPES}
    theirs = {arg: [] for _, arg in SHAPES}
    for _ in range(ROUNDS):
        for name, program, pattern, _ in TINTORA:
            for arg, ns in tintora_ns(bin_dir, program, pattern).items():
                ours[(name, arg)].append(ns)
        for arg, image in images.items():
            theirs[arg].append(skimage_ns(image))
    print(f"{'RGB to L*a*b*, ns a colour':42} {'Tintora':>8} {'scikit-image':>13} {'speed-up':>9}")
    for shape, arg in SHAPES:
        for name, *_ in TINTORA:
            speed_up = statistics.median(b / a for a, b in zip(ours[(name, arg)], theirs[arg]))
            print(f"{shape + ', ' + name:42} {min(ours[(name, arg)]):8.1f} "
                  f"{min(theirs[arg]):13.1f} {speed_up:9.2f}")


if __name__ == "__main__":
    main()
