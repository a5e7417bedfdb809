"""The installed packages, used as a user uses them: tintora-convert from the path, tintora from
its bin/ link on an X server of its own, and the library of libtintora-dev in a program of
one's own, built with pkg-config and with CMake's find_package.

    installed_program_test.py <folder with xsession.py and window_geometry.py> <examples/>

Expects both packages to be installed under /usr.
"""

import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, sys.argv[1])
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
    """The example program built against /usr, twice, shows what tintora-convert shows."""
    colour = ["HSV", "Luv", "30", "100", "100"]
    expected = subprocess.run(["tintora-convert", *colour], capture_output=True, text=True,
                              timeout=30).stdout
    with tempfile.TemporaryDirectory() as folder:
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "tintora"],
                               capture_output=True, text=True, check=True).stdout.split()
        by_pkg_config = Path(folder) / "by-pkg-config"
        subprocess.run(["g++", "-std=c++17", str(examples / "convert_colour.cpp"), *flags, "-o",
                        str(by_pkg_config)], check=True)
        subprocess.run(["cmake", "-S", str(examples), "-B", folder + "/build", "-G", "Ninja"],
                       check=True, capture_output=True)
        subprocess.run(["cmake", "--build", folder + "/build"], check=True, capture_output=True)
        for program in (str(by_pkg_config), folder + "/build/convert_colour"):
            got = subprocess.run([program, *colour], capture_output=True, text=True, timeout=30)
            check(got.returncode == 0 and got.stdout == expected,
                  f"{program}: {got.stdout}{got.stderr}\nnot as tintora-convert:\n{expected}")


def main():
    check_layout()
    check_convert()
    check_library(Path(sys.argv[2]))
    check_desktop_program()
    print("The installed packages work.")


if __name__ == "__main__":
    main()
