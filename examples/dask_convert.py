"""Tintora on a Dask cluster: a chunked array of colours converted block by block, each block on
whichever worker Dask gives it, with tintora.convert.

    /usr/bin/python3 examples/dask_convert.py                    # a cluster on this machine
    /usr/bin/python3 examples/dask_convert.py tcp://host:8786    # a cluster's scheduler

Every worker needs the module tintora (the package python3-tintora, or PYTHONPATH) and numpy. The
blocks must keep whole colours: chunk the colour axis (the last) as one chunk of 3.
"""

import sys

import dask.array
import numpy
from distributed import Client, LocalCluster

import tintora


def convert(colours, source, target):
    """A Dask array of colours (last axis 3) in another system, chunk by chunk."""
    return colours.map_blocks(tintora.convert, source, target, dtype=numpy.float64)


def main():
    if len(sys.argv) > 1:
        client = Client(sys.argv[1])
    else:
        client = Client(LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None))
    with client:
        # Four million random RGB colours in chunks of half a million, made on the workers.
        rgb = dask.array.random.RandomState(1).uniform(0, 255, size=(4_000_000, 3),
                                                        chunks=(500_000, 3))
        lab = convert(rgb, "RGB", "Lab")
        print(lab.mean(axis=0).compute())  # the mean L*, a*, b*


if __name__ == "__main__":
    main()
