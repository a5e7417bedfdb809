"""The installed packages, used as a user uses them: tintora-convert from the path, tintora from
its bin/ link on an X server of its own, the library of libtintora1 and libtintora-dev in
programs of one's own (examples/), built with pkg-config and with CMake's find_package against
the shared and the static library, their symbols in namespace tintora, and the module of
python3-tintora imported by Debian's Python.

    installed_program_test.py <folder with xsession.py and window_geometry.py> <examples/>
                              <tests/support/>

Expects the packages to be installed under /usr.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, sys.argv[1])
sys.path.insert(0, sys.argv[3])
from library_examples import (build_examples, check_standard, check_symbols,  # noqa: E402
                              compare_with_tool)
from window_geometry import BACKGROUND, RESULT, START  # noqa: E402
from xsession import Xvfb  # noqa: E402

BIN = Path("/usr/bin")
PRIVATE = Path("/usr/lib/tintora")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def check_layout():
    check((BIN / "tintora").is_symlink(), "/usr/bin/tintora is not a link")
    check(os.path.realpath(BIN / "tintora") == str(PRIVATE / "tintora"),
          "/usr/bin/tintora does not lead to /usr/lib/tintora/tintora")
    check((PRIVATE / "LICENSE.txt").is_file(), "no LICENSE.txt beside the program")
    for page in ("tintora.1.gz", "tintora-convert.1.gz"):
        check(Path("/usr/share/man/man1", page).is_file(), f"no manual page {page}")


def check_convert():
    run = subprocess.run(["tintora-convert", "rgb", "cmy", "1", "1", "1"],
                         capture_output=True, text=True, timeout=30)
    check(run.returncode == 0, f"tintora-convert exit status {run.returncode}: {run.stderr}")
    for line in ("Target System = CMY", "C = 254.00", "M = 254.00", "Y = 254.00",
                 "HEX = #010101"):
        check(line in run.stdout.splitlines(), f"tintora-convert printed no {line!r}:\n{run.stdout}")
    batch = subprocess.run(["tintora-convert", "--batch"], input="Lab RGB 100 0 0\n",
                           capture_output=True, text=True, timeout=30)
    check(batch.returncode == 0, f"--batch exit status {batch.returncode}: {batch.stderr}")
    row = batch.stdout.splitlines()[1].split("\t")
    check(row[5:8] == ["255.00", "254.99", "254.95"] and row[10] == "#fffefe",
          f"unexpected batch row {row}")


def check_python():
    """python3-tintora imports from a clean environment and converts as tintora-convert does."""
    program = ("import tintora\n"
               "print(tintora.__version__)\n"
               "print(' '.join(f'{v:.2f}' for v in tintora.convert([30, 100, 100], 'HSV', 'Luv')))\n"
               "print(tintora.hex([30, 100, 100], 'HSV'))\n")
    env = {"PATH": "/usr/bin:/bin", "LC_ALL": "C.UTF-8"}  # no PYTHONPATH: the installed module
    run = subprocess.run(["/usr/bin/python3", "-I", "-c", program], capture_output=True,
                         text=True, timeout=60, env=env, cwd="/")
    check(run.returncode == 0, f"python3 -c 'import tintora': {run.stderr}")
    version, luv, hex_text = run.stdout.splitlines()
    tool = subprocess.run(["tintora-convert", "HSV", "Luv", "30", "100", "100"],
                          capture_output=True, text=True, timeout=30).stdout.splitlines()
    shown = [line.split(" = ")[1] for line in tool[5:8]]
    check(version == subprocess.run(["tintora-convert", "--version"], capture_output=True,
                                    text=True).stdout.split()[1],
          f"tintora.__version__ is {version}")
    check(luv.split() == shown, f"tintora.convert gives {luv}, tintora-convert {shown}")
    check(f"HEX = {hex_text}" in tool, f"tintora.hex gives {hex_text}")


def check_desktop_program():
    licence = (PRIVATE / "LICENSE.txt").read_bytes()
    with Xvfb() as session:
        program = subprocess.Popen([str(BIN / "tintora")], env=session.env(),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            # A window manager's close of the start window goes on to the result window, and
            # closing that ends the program as QUIT does.
            start = session.wait_drawn(START.title, START.on_screen(START.probe), BACKGROUND)
            session.close_window(start)
            result = session.wait_drawn(RESULT.title, RESULT.on_screen(RESULT.probe),
                                        BACKGROUND)
            session.close_window(result)
            out, err = program.communicate(timeout=30)
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
    check(program.returncode == 0, f"tintora exit status {program.returncode}: {err!r}")
    check(out == licence.replace(b"\r\n", b"\n").replace(b"\r", b"\n") + b"\n",
          "tintora did not print its licence text followed by one line break")


def check_library(examples):
    """The examples built against /usr, four ways, show what tintora-convert shows; a program for
    C++17 meets the header's one clear error."""
    with tempfile.TemporaryDirectory() as folder:
        builds = build_examples(examples, folder, "g++")
        check_symbols(builds["libdir"])
        compare_with_tool(builds, BIN / "tintora-convert")
        check_standard(folder, "g++", builds)


def main():
    check_layout()
    check_convert()
    check_library(Path(sys.argv[2]))
    check_python()
    check_desktop_program()
    print("The installed packages work.")


if __name__ == "__main__":
    main()
