#!/bin/sh
# Builds the Debian package from the default build, checks it with lintian, appstreamcli and
# desktop-file-validate, installs it into this machine with apt-get, tries the installed
# programs as a user would, and removes the package again.
set -eu
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

build=build/default
rm -f "$build"/tintora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$PWD/$build"/tintora_*.deb)
echo "Package: $deb"

lintian --fail-on error,warning "$deb"
appstreamcli validate --no-net packaging/org.tintora.Tintora.metainfo.xml
desktop-file-validate packaging/org.tintora.Tintora.desktop

trap '$sudo apt-get purge -y -q tintora >/dev/null' EXIT
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb" >/dev/null
/usr/bin/python3 tests/package/installed_program_test.py scripts
/usr/bin/python3 tests/runpath_test.py /usr/lib/tintora/tintora /usr/bin/tintora-convert
