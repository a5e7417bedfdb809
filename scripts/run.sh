#!/bin/sh
# Installs what is missing, builds the programs, the libraries and the Python module
# (scripts/build.sh: no tests or benchmarks, which the test command builds) and starts the
# desktop program.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/programs/bin/tintora
