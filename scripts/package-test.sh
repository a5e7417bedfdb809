#!/bin/sh
# Builds the Debian packages (tintora and libtintora-dev) from the default build, checks them
# with lintian, appstreamcli and desktop-file-validate, installs them into this machine with
# apt-get, tries the installed programs and the library as a user would, and removes the
# packages again.
set -eu
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

build=build/default
rm -f "$build"/tintora_*.deb "$build"/libtintora-dev_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$PWD/$build"/tintora_*.deb)
dev=$(ls "$PWD/$build"/libtintora-dev_*.deb)
echo "Packages: $deb $dev"

lintian --fail-on error,warning "$deb" "$dev"
appstreamcli validate --no-net packaging/org.tintora.Tintora.metainfo.xml
desktop-file-validate packaging/org.tintora.Tintora.desktop

trap '$sudo apt-get purge -y -q tintora libtintora-dev >/dev/null' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb" "$dev" >/dev/null
/usr/bin/python3 tests/package/installed_program_test.py scripts examples
/usr/bin/python3 tests/runpath_test.py /usr/lib/tintora/tintora /usr/bin/tintora-convert
