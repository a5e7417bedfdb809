#!/bin/sh
# Installs, with apt-get, the Debian 12 packages that building, running and testing Tintora need,
# unless they are all present already. Run as root (or through sudo).
set -eu

packages="
  ca-certificates g++ cmake ninja-build pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-qpa-plugins libwayland-dev fontconfig fonts-liberation2
  clang libclang-rt-14-dev clang-format git
  xvfb xauth xdotool x11-utils imagemagick python3 python3-xlib
  qt6-wayland weston dbus at-spi2-core python3-pyatspi
  librsvg2-bin libxml2-utils
  pybind11-dev python3-dev python3-numpy python3-pytest python3-skimage python3-mpmath
  python3-dask python3-distributed
  dpkg-dev file fakeroot lintian appstream desktop-file-utils time
"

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
