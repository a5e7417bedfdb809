#!/bin/sh
# Installs what is missing, then builds and runs every test: the optimised build, the
# sanitizer build, and the fuzz build, whose libFuzzer targets run 30 s each from their seed
# corpus (tests/fuzz/corpus/) besides the other tests. Last, the Debian package is built,
# installed into this machine, tried and removed again.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh

for preset in default asan fuzz; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" --parallel 2
    ctest --preset "$preset" -j 2
done
echo "=== package ==="
scripts/package-test.sh
echo "All tests passed."
