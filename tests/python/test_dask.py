"""tintora.convert on a Dask cluster of two worker processes on this machine gives what it gives in
this process, bit for bit, as examples/dask_convert.py uses it."""

import os
import runpy
from pathlib import Path

import numpy
import pytest

import tintora

dask_array = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


def example_convert():
    """The example's convert function, the file run as a module of its own (not as __main__)."""
    path = Path(__file__).resolve().parents[2] / "examples" / "dask_convert.py"
    return runpy.run_path(str(path), run_name="dask_convert")["convert"]


def test_a_cluster_converts_as_this_process(tmp_path):
    convert = example_convert()
    colours = numpy.random.default_rng(35).uniform(-10, 265, (4_000_000, 3))
    expected = tintora.convert(colours, "RGB", "Lab")
    # The workers are processes of their own: they import tintora from the same PYTHONPATH, and
    # keep their files in the test's temporary folder.
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, local_directory=str(tmp_path),
                                  host="127.0.0.1") as cluster, \
            distributed.Client(cluster) as client:
        assert len(client.scheduler_info()["workers"]) == 2
        chunked = dask_array.from_array(colours, chunks=(500_000, 3))
        converted = convert(chunked, "RGB", "Lab")
        # Each chunk on a worker: the result comes back whole.
        result = converted.compute()
        ran_on = client.run(lambda: os.getpid())
    assert len(set(ran_on.values()) - {os.getpid()}) == 2
    assert result.dtype == numpy.float64 and result.shape == colours.shape
    assert result.tobytes() == expected.tobytes()
