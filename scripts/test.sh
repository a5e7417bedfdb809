#!/bin/sh
# Installs what is missing, then builds and tests Tintora in stages:
#
#   format   every C++ source as clang-format writes it (.clang-format)
#   default  the optimised build and every test of it
#   asan     the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz     the libFuzzer targets (clang), each run 30 s from its seed corpus in
#            tests/fuzz/corpus/, besides the other tests built with clang
#   package  the Debian packages from the default build: checked, installed into a throwaway
#            root (an overlay over this machine's, gone when the stage ends) and tried there as
#            a user would; this machine's own packages stay as they were
#   web      the core as WebAssembly (emscripten), the npm package and the converter page, held
#            to the default build's tintora-convert in node and in headless chromium; leaves the
#            page in build/web/site and the package as build/web/tintora-<version>.tgz
#
#   sh scripts/test.sh                 every stage, in this order
#   sh scripts/test.sh format default  only these
set -eu
cd "$(dirname "$0")/.."

stages=${*:-format default asan fuzz package web}
for stage in $stages; do
    case $stage in
        format | default | asan | fuzz | package | web) ;;
        *)
            echo "unknown stage '$stage'; the stages are: format default asan fuzz package web" >&2
            exit 2
            ;;
    esac
done

scripts/install-deps.sh tests

for stage in $stages; do
    echo "=== $stage ==="
    case $stage in
        format)
            git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format --dry-run --Werror
            ;;
        package)
            # The package is made from the default build.
            cmake --preset default >/dev/null
            cmake --build --preset default --parallel 2
            scripts/package-test.sh
            ;;
        web)
            # The web tests hold the WebAssembly to the native tool and library of the default
            # build: those two are built first, then the web preset.
            cmake --preset default >/dev/null
            cmake --build --preset default --parallel 2 --target tintora-convert web_reference
            cmake --preset web >/dev/null
            cmake --build --preset web --parallel 2
            ctest --preset web
            ;;
        *)
            cmake --preset "$stage" >/dev/null
            cmake --build --preset "$stage" --parallel 2
            ctest --preset "$stage" -j 2
            ;;
    esac
done
echo "All tests passed: $stages."
