"""The package stage interrupted as Ctrl+C interrupts it: SIGINT to its process group while cpack
runs. The stage's EXIT trap must end what the stage started and wait for it before it removes
its folder, so that nothing outlives the stage to write there again.

    interrupted_stage_test.py <project folder>

The cpack the stage runs here is a stand-in, first on PATH, as the real one is at its worst: a
child of it ignores SIGINT (as one forked just after the signal went out never gets it), goes on
making folders in the stage's packages folder, and takes a second to end once told to (SIGTERM).
The stage stops at that first step, so the test needs no build of the packages; it needs the
project's build/default folder, where the stage runs cpack, and exits 77 (skipped) without it,
or where the stage cannot run at all (/etc, /usr or /var not on the root filesystem).
"""

import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PROJECT = Path(sys.argv[1])
ROUNDS = 3

FAKE_CPACK = r"""#!/bin/sh
packages=
while [ "$#" -gt 0 ]; do
    [ "$1" = -B ] && packages=$2
    shift
done
(
    trap '' INT
    trap 'ending=1' TERM
    left=200  # 20 s at most, however it goes
    while [ "$left" -gt 0 ]; do
        mkdir -p "$packages/_CPack_Packages"
        [ -n "${ending-}" ] && [ "$left" -gt 10 ] && left=10
        left=$((left - 1))
        sleep 0.1
    done
) &
echo "$!" >"$STATE/child.new" && mv "$STATE/child.new" "$STATE/child"
echo "$packages" >"$STATE/packages.new" && mv "$STATE/packages.new" "$STATE/packages"
wait
"""


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def running(pid):
    """Whether the process runs (a zombie, ended but not yet waited for, does not)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (FileNotFoundError, ProcessLookupError):
        return False


class Skipped(Exception):
    pass


def wait_for(path, process, said, seconds=60):
    deadline = time.monotonic() + seconds
    while not path.exists():
        if process.poll() is not None and "is a filesystem of its own" in said.read_text():
            raise Skipped(said.read_text().strip())  # the stage does not run here at all
        check(process.poll() is None, f"the stage ended before {path.name}: {said.read_text()!r}")
        check(time.monotonic() < deadline, f"no {path.name} after {seconds} s")
        time.sleep(0.05)
    return path.read_text().strip()


def one_round(state):
    for name in ("child", "packages"):
        (state / name).unlink(missing_ok=True)
    # The stage's folder in the test's own.
    env = dict(os.environ, PATH=f"{state / 'bin'}:{os.environ['PATH']}", STATE=str(state),
               TMPDIR=str(state))
    # Standard error into a file: what a child left running holds open is no pipe to wait on.
    said = state / "stderr"
    with open(said, "wb") as err:
        stage = subprocess.Popen(["sh", str(PROJECT / "scripts" / "package-test.sh")], env=env,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err,
                                 start_new_session=True)
    child = None
    packages = None
    try:
        child = int(wait_for(state / "child", stage, said))
        packages = Path(wait_for(state / "packages", stage, said))
        folder = packages.parent
        time.sleep(0.3)  # cpack well at work
        os.killpg(stage.pid, signal.SIGINT)
        stage.wait(timeout=60)
        check(stage.returncode == 130, f"status {stage.returncode}: {said.read_text()!r}")
        check(not running(child), "cpack's child still runs after the stage ended")
        time.sleep(1.5)  # time for a child left running to make its folder again
        check(not folder.exists(), f"{folder} is there after the stage ended")
    finally:
        if stage.poll() is None:
            os.killpg(stage.pid, signal.SIGKILL)
            stage.wait()
        if child is not None and running(child):
            os.kill(child, signal.SIGKILL)
        if packages is not None:
            subprocess.run(["rm", "-rf", "--", str(packages.parent)])


def main():
    if not (PROJECT / "build" / "default").is_dir():
        print(f"no {PROJECT / 'build' / 'default'}, where the stage runs cpack: skipped")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as name:
        state = Path(name)
        (state / "bin").mkdir()
        cpack = state / "bin" / "cpack"
        cpack.write_text(FAKE_CPACK)
        cpack.chmod(0o755)
        for n in range(ROUNDS):
            try:
                one_round(state)
            except AssertionError as error:
                raise AssertionError(f"round {n + 1}: {error}") from error
            except Skipped as why:
                print(f"{why}: skipped")
                sys.exit(77)
    print(f"package stage interrupted {ROUNDS} times: nothing left running, no folder left")


if __name__ == "__main__":
    main()
