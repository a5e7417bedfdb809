#!/bin/sh
# Installs what is missing, then builds and runs every test: the optimised build and the
# sanitizer build.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh

for preset in default asan; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j 2
done
echo "All tests passed."
