"""The module under test is the build tree's (PYTHONPATH=<build>/python, as CTest sets it), and
tintora-convert the build's own (TINTORA_CONVERT)."""

import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def tool():
    path = os.environ.get("TINTORA_CONVERT")
    if not path:
        pytest.skip("TINTORA_CONVERT names no tintora-convert to compare with")

    # A sanitizers' build preloads its runtime for this interpreter; the tool has its own.
    environment = {k: v for k, v in os.environ.items() if k != "LD_PRELOAD"}

    def run(*args, text=""):
        return subprocess.run([path, *args], input=text, capture_output=True, text=True,
                              timeout=600, env=environment)

    return run
