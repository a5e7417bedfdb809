#!/bin/sh
# Installs what is missing, builds the optimised desktop program and tintora-convert (the default
# preset's optimisation; not the tests or the benchmarks, which the test command builds) and
# starts the program.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target tintora tintora-convert
exec build/default/bin/tintora
