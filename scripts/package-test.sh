#!/bin/sh
# Builds the Debian packages from the default build, checks them with lintian, appstreamcli and
# desktop-file-validate, then installs every package the build made into a throwaway root and
# tries the installed programs and the library there as a user would.
#
# The throwaway root is an overlay over this machine's root filesystem, in a mount namespace of
# its own (unshare): apt-get installs the packages there, from their .deb files and the packages
# already on this machine (the build's own dependencies; it downloads nothing, and fails naming
# the dependency where one is missing), and every change lands in a temporary folder, removed
# when the script ends, however it ends, once nothing the script started runs any more. This
# machine's packages and files stay as they were, Tintora's among them if it is installed: the
# script holds dpkg's list of packages after the run to the list before it. Runs as root, through
# sudo otherwise; needs /etc, /usr and /var on the root filesystem, which is all the overlay
# covers.
#
#   package-test.sh                        the whole test
#   package-test.sh --namespace TMP        (itself, as root in its mount namespace)
#   package-test.sh --installed PACKAGES   (itself, in the throwaway root)
set -eu
cd "$(dirname "$0")/.."
project=$PWD

# In the throwaway root: every package in the folder installed, then tried.
installed() {
    packages=$1
    # apt-get with no package source at all knows only the packages on this machine and the .deb
    # files: it cannot download a thing, and fails where a dependency is missing. --reinstall
    # and --allow-downgrades: the packages just built replace any other build of the same or a
    # later version on this machine.
    sources=$(mktemp -d)
    log=$(mktemp)
    if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        -o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$sources" \
        --no-install-recommends --reinstall --allow-downgrades "$packages"/*.deb >"$log" 2>&1
    then
        cat "$log" >&2
        echo "package-test: apt-get cannot install the packages from their .deb files and the" \
            "packages on this machine alone (above); scripts/install-deps.sh installs what the" \
            "build needs" >&2
        exit 1
    fi
    /usr/bin/python3 tests/package/installed_program_test.py scripts examples tests/support
    /usr/bin/python3 tests/runpath_test.py /usr/lib/tintora/tintora /usr/bin/tintora-convert
}

# As root in a mount namespace of its own: nothing mounted here reaches the rest of the machine,
# and every mount ends with the namespace.
in_namespace() {
    tmp=$1
    root=$tmp/root
    mount -t overlay overlay -o "lowerdir=/,upperdir=$tmp/upper,workdir=$tmp/work" "$root"
    for dir in /proc /sys /dev; do
        mount --rbind "$dir" "$root$dir"
    done
    # The project and the packages where they lie on this machine (another filesystem, maybe),
    # read-only.
    for dir in "$project" "$tmp/packages"; do
        mkdir -p "$root$dir"
        mount --bind "$dir" "$root$dir"
        mount -o remount,bind,ro "$root$dir"
    done
    chroot "$root" /bin/sh "$project/scripts/package-test.sh" --installed "$tmp/packages"
}

case ${1-} in
    --installed)
        installed "$2"
        exit
        ;;
    --namespace)
        in_namespace "$2"
        exit
        ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
for dir in /etc /usr /var; do
    if [ "$(findmnt --noheadings --output TARGET --target "$dir")" != / ]; then
        echo "package-test: $dir is a filesystem of its own; the throwaway root covers only" \
            "the root filesystem" >&2
        exit 1
    fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tintora-package.XXXXXX")

# Each program the stage runs runs in a session of its own, with everything it starts (cpack's
# dpkg-shlibdeps, lintian's helpers, apt-get and the tests in the throwaway root): an interrupt
# for the stage reaches this script, whose EXIT trap then ends every process of those sessions and
# waits until none is left, however it ended and whoever its parent is by then, before it removes
# the stage's folder. Nothing the stage started outlives it to write into a folder that is gone.
# The sessions' IDs are in $tmp/session.N. A program that ends by itself leaves a session with
# nothing in it.
sessions=0

# The processes of session $session but zombies, whose IDs are gone once their parents wait for
# them.
# shellcheck disable=SC2317  # called by the EXIT trap
session_members() {
    for stat in /proc/[0-9]*/stat; do
        read -r line 2>/dev/null <"$stat" || continue
        # After the command's name in parentheses: state, parent, group, session.
        line=${line##*) }
        case $line in *" $session "*) ;; *) continue ;; esac
        # shellcheck disable=SC2086
        set -- $line
        if [ "$#" -ge 4 ] && [ "$4" = "$session" ] && [ "$1" != Z ]; then
            pid=${stat#/proc/}
            echo "${pid%/stat}"
        fi
    done
}

# Runs "$@" in a session of its own and waits for it; its status. With as=$sudo, as root. In the
# background: waiting for it gives way to a signal at once, so that the trap runs while it still
# runs; a script starts a program there with SIGINT and SIGQUIT ignored, and env gives them their
# default actions back. The session's leader writes its ID, which is its process ID.
in_session() {
    sessions=$((sessions + 1))
    # shellcheck disable=SC2016
    $as setsid --wait env --default-signal=INT,QUIT sh -c \
        'echo "$$" >"$0.new" && mv "$0.new" "$0" && exec "$@"' "$tmp/session.$sessions" "$@" &
    wait "$!"
}

# The EXIT trap: every process of the stage's sessions ended (TERM, then KILL after 10 s) and
# waited for; then the stage's folder removed, unless something would not end.
# shellcheck disable=SC2317  # the EXIT trap
end_stage() {
    trap '' INT TERM HUP
    left=""
    n=1
    while [ "$n" -le "$sessions" ]; do
        file=$tmp/session.$n
        n=$((n + 1))
        # The last session's ID may not be written yet, if the signal came as it started: its
        # leader, the last program started ($!), is about to write it.
        while [ ! -s "$file" ] && [ "$n" -gt "$sessions" ] && kill -0 "${!-}" 2>/dev/null; do
            sleep 0.05
        done
        [ -s "$file" ] || continue
        session=$(cat "$file")
        signal=""
        while members=$(session_members) && [ -n "$members" ]; do
            if [ -z "$signal" ]; then
                signal=TERM
                since=$(date +%s)
            elif [ "$(($(date +%s) - since))" -ge 15 ]; then
                left="$left $members"
                break
            elif [ "$(($(date +%s) - since))" -ge 10 ]; then
                signal=KILL
            fi
            # shellcheck disable=SC2086
            $sudo kill -s "$signal" $members 2>/dev/null || true
            sleep 0.1
        done
    done
    if [ -n "$left" ]; then
        echo "package-test: processes of the stage would not end:$left; $tmp is left" >&2
        return
    fi
    # The throwaway root's changes belong to root.
    $sudo rm -rf -- "$tmp"
}
trap end_stage EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
mkdir "$tmp/upper" "$tmp/work" "$tmp/root" "$tmp/packages" "$tmp/lintian"

as=""
cd build/default
in_session cpack -G DEB -B "$tmp/packages" >/dev/null
cd "$project"
set -- "$tmp/packages"/*.deb  # every package the build made
if [ ! -f "$1" ]; then
    echo "package-test: cpack made no package" >&2
    exit 1
fi
echo "Packages:" "$@"
# lintian leaves its databases of the ELF files in its temporary folder: give it ours. Its
# informational hints are shown too: an error or a warning fails the stage, and so does a binary
# built without Debian's hardening (a hardening-* hint, informational or not).
status=0
TMPDIR="$tmp/lintian" in_session lintian --display-info --fail-on error,warning "$@" \
    >"$tmp/lintian.txt" || status=$?
cat "$tmp/lintian.txt"
[ "$status" -eq 0 ] || exit "$status"
if grep -q ' hardening-' "$tmp/lintian.txt"; then
    echo "package-test: a packaged binary is built without Debian's hardening (above)" >&2
    exit 1
fi
in_session appstreamcli validate --no-net packaging/org.tintora.Tintora.metainfo.xml
in_session desktop-file-validate packaging/org.tintora.Tintora.desktop

list_packages() {
    dpkg-query --show --showformat '${db:Status-Abbrev} ${binary:Package} ${Version}\n'
}
list_packages >"$tmp/before"
status=0
as=$sudo
in_session unshare --mount --propagation private /bin/sh "$project/scripts/package-test.sh" \
    --namespace "$tmp" || status=$?
as=""
list_packages >"$tmp/after"
if ! diff "$tmp/before" "$tmp/after" >&2; then
    echo "package-test: this machine's packages changed during the test (above)" >&2
    exit 1
fi
exit "$status"
