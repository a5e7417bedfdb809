"""The Tintora library as another program uses it: installed by `cmake --install` into a folder
of its own, the example in examples/ built against it once with CMake's find_package and once
with pkg-config, and both builds' output held byte for byte against tintora-convert's for the
same colours.

    installed_library_test.py <build tree> <source tree> <tintora-convert> <c++ compiler>
"""

import itertools
import os
import subprocess
import sys
import tempfile
from pathlib import Path

BUILD, SOURCE, TOOL, CXX = map(Path, sys.argv[1:5])

SYSTEMS = ["RGB", "CMY", "XYZ", "Yxy", "L*a*b*", "L*u*v*", "HSV", "LCh(ab)", "LCh(uv)"]
# In range for every system; black, a grey, out of the sRGB gamut, on a bound.
VALUES = [("0", "0", "0"), ("50", "50", "50"), ("12.5", "99.75", "3"), ("100", "0", "0"),
          ("95.047", "-20", "33.3")]
SPELLINGS = [("lab", "luv"), ("5", "7"), ("Luv", "hsv")]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run(command, **kwargs):
    result = subprocess.run([str(c) for c in command], capture_output=True, text=True,
                            timeout=600, **kwargs)
    check(result.returncode == 0,
          f"{' '.join(map(str, command))}: status {result.returncode}\n{result.stdout}"
          f"{result.stderr}")
    return result.stdout


def main():
    with tempfile.TemporaryDirectory(prefix="tintora-library-") as folder:
        folder = Path(folder)
        prefix = folder / "installed"
        run(["cmake", "--install", BUILD, "--prefix", prefix, "--component", "development"])
        check((prefix / "include/tintora/tintora.hpp").is_file(), "no header installed")

        # With CMake's package.
        run(["cmake", "-S", SOURCE / "examples", "-B", folder / "cmake-build", "-G", "Ninja",
             f"-DCMAKE_PREFIX_PATH={prefix}", f"-DCMAKE_CXX_COMPILER={CXX}"])
        run(["cmake", "--build", folder / "cmake-build"])
        by_cmake = folder / "cmake-build" / "convert_colour"

        # With pkg-config, and nothing but the flags it gives.
        pc_files = list(prefix.rglob("tintora.pc"))
        check(len(pc_files) == 1, f"pkg-config files: {pc_files}")
        env = dict(os.environ, PKG_CONFIG_PATH=str(pc_files[0].parent))
        flags = run(["pkg-config", "--cflags", "--libs", "tintora"], env=env).split()
        by_pkg_config = folder / "convert_colour"
        run([CXX, "-std=c++17", SOURCE / "examples/convert_colour.cpp", *flags, "-o",
             by_pkg_config])

        cases = [(s, t, *v) for s, t in itertools.product(SYSTEMS, SYSTEMS) for v in VALUES]
        cases += [(s, t, "50", "10", "20") for s, t in SPELLINGS]
        compared = 0
        for case in cases:
            expected = subprocess.run([TOOL, *case], capture_output=True, text=True, timeout=60)
            if expected.returncode != 0:
                continue  # out of range for this source: the example refuses it as well
            for program in (by_cmake, by_pkg_config):
                got = run([program, *case])
                check(got == expected.stdout,
                      f"{program.name} {' '.join(case)}:\n{got}\ntintora-convert:\n"
                      f"{expected.stdout}")
            compared += 1
        check(compared > 150, f"only {compared} colours were in range")
    print(f"library: {compared} colours, both builds as tintora-convert shows them")


if __name__ == "__main__":
    main()
