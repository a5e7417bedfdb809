#!/bin/sh
# Installs, with apt-get, the Debian 12 packages that Tintora needs, unless they are all present
# already. Run as root (or through sudo).
#
#   install-deps.sh programs   what building and running the desktop program, tintora-convert,
#                              the libraries and the Python module needs, and packaging them
#                              (scripts/build.sh and scripts/run.sh)
#   install-deps.sh tests      the same, and what the tests need on top (scripts/test.sh)
set -eu

# Building: the compiler, CMake and Ninja; pkg-config finds libwayland-client; python3 is the
# interpreter the module is built for. Running: Qt's X11 and Wayland platforms, the windows'
# font (Liberation Serif). The module: pybind11 and numpy. Packaging (cpack -G DEB):
# dpkg-shlibdeps, and file, with which CPack finds the programs and libraries to ask it about.
programs="
  g++ cmake ninja-build pkg-config python3
  qt6-base-dev qt6-qpa-plugins qt6-wayland libwayland-dev fontconfig fonts-liberation2
  pybind11-dev python3-dev python3-numpy
  dpkg-dev file
"
# The tests: GoogleTest and Google Benchmark; clang and its sanitizers' runtime (the fuzz stage),
# clang-format and git (the format stage); X11, weston, the accessibility bus and the picture
# tools (the end-to-end tests); pytest, scikit-image and Dask (the module's tests); mpmath (the
# colorimetry's references: the conversions' in 50 digits, the colour differences' in 40);
# lintian and the validators (the package stage); time (the memory figures); emscripten, node,
# chromium, its driver and selenium (the web stage).
tests="
  ca-certificates libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format git
  xvfb xauth xdotool x11-utils imagemagick python3-xlib
  weston dbus at-spi2-core python3-pyatspi
  librsvg2-bin libxml2-utils
  python3-pytest python3-skimage python3-mpmath python3-dask python3-distributed
  fakeroot lintian appstream desktop-file-utils time
  emscripten nodejs chromium chromium-driver python3-selenium
"

case ${1-} in
    programs) packages=$programs ;;
    tests) packages="$programs $tests" ;;
    *)
        echo "usage: install-deps.sh programs|tests" >&2
        exit 2
        ;;
esac

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
