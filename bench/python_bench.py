#!/usr/bin/python3
"""The Python module beside scikit-image, in one run, on numpy arrays in memory.

    PYTHONPATH=build/default/python /usr/bin/python3 bench/python_bench.py [--rounds N]

- tintora.convert(x, "RGB", "Lab") beside skimage.color.rgb2lab (which takes RGB 0 to 1), on
  whole 8-bit values and on values with three decimals, on one thread and on all;
- tintora.delta_e(a, b) (CIEDE2000) beside skimage.color.deltaE_ciede2000, on one thread and
  on all;
- the module's own cost of one call on one colour, a (3,) array;
- each call at 1,000, 100,000, 1,000,000 and 10,000,000 colours, to show where threads pay.

The two sides run in turn, round after round, so that a machine whose speed drifts weighs on both
alike; each figure is the best of three calls in a round. Printed: nanoseconds a colour (the best
round), and the median over the rounds of scikit-image's time over Tintora's within a round.
A figure, never a test.
"""

import argparse
import os
import statistics
import time

import numpy
from skimage.color import deltaE_ciede2000, rgb2lab

import tintora

CORES = os.cpu_count() or 1


def best_of(call, repeats=3):
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        call()
        best = min(best, time.perf_counter() - start)
    return best


def rgb_colours(count, whole, rng):
    if whole:
        return rng.integers(0, 256, size=(count, 3)).astype(numpy.float64)
    return rng.integers(0, 255_001, size=(count, 3)) / 1000.0


def lab_colours(count, rng):
    return numpy.column_stack([rng.uniform(0, 100, count), rng.uniform(-128, 127, count),
                               rng.uniform(-128, 127, count)])


def compare(name, count, ours, theirs, rounds):
    """Interleaved rounds of both calls: a table row per thread count of ours."""
    times = {key: [] for key in ours}
    reference = []
    for _ in range(rounds):
        for key, call in ours.items():
            times[key].append(best_of(call))
        reference.append(best_of(theirs))
    for key in ours:
        speed_up = statistics.median(r / t for r, t in zip(reference, times[key]))
        print(f"{name:38} {count:>10,} {key:>9} {min(times[key]) / count * 1e9:9.1f} "
              f"{min(reference) / count * 1e9:13.1f} {speed_up:9.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--rounds", type=int, default=7)
    args = parser.parse_args()
    rng = numpy.random.default_rng(13)

    one = numpy.array([255.0, 128.0, 0.0])
    tintora.convert(one, "RGB", "Lab")
    calls = 200_000
    start = time.perf_counter()
    for _ in range(calls):
        tintora.convert(one, "RGB", "Lab")
    per_call = (time.perf_counter() - start) / calls
    start = time.perf_counter()
    for _ in range(calls):
        numpy.empty(3)
    empty = (time.perf_counter() - start) / calls
    print(f"one colour, a (3,) array: {per_call * 1e6:.2f} µs a call of tintora.convert "
          f"(numpy.empty(3) alone: {empty * 1e6:.2f} µs)\n")

    print(f"{'':38} {'colours':>10} {'threads':>9} {'Tintora':>9} {'scikit-image':>13} "
          f"{'speed-up':>9}   (ns a colour)")
    threads = {"1": 1, f"{CORES}": CORES}
    for count, rounds in ((1_000, args.rounds), (100_000, args.rounds),
                          (1_000_000, args.rounds), (10_000_000, 3)):
        for whole in (True, False):
            rgb = rgb_colours(count, whole, rng)
            unit = (rgb / 255).reshape(count, 1, 3)
            rgb2lab(unit)
            compare(f"RGB to L*a*b*, {'whole 8-bit values' if whole else 'three decimals'}",
                    count,
                    {k: (lambda n=n: tintora.convert(rgb, "RGB", "Lab", threads=n))
                     for k, n in threads.items()},
                    lambda: rgb2lab(unit), rounds)
        a, b = lab_colours(count, rng), lab_colours(count, rng)
        compare("CIEDE2000", count,
                {k: (lambda n=n: tintora.delta_e(a, b, threads=n)) for k, n in threads.items()},
                lambda: deltaE_ciede2000(a, b), rounds)


if __name__ == "__main__":
    main()
