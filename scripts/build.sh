#!/bin/sh
# Installs what is missing and builds, optimised, everything but the tests and the benchmarks:
# the desktop program and tintora-convert (build/programs/bin), the libraries, the Python module
# (build/programs/python) and the manual pages, so that cpack can package them. Starts nothing,
# so it works without a display too. scripts/run.sh builds with it, then starts the program.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh programs
cmake --preset programs >/dev/null
cmake --build --preset programs
