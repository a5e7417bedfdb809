"""The Tintora library as another program uses it: installed by `cmake --install` into a folder
of its own; every symbol its libraries define in namespace tintora, the shared one exporting the
public names alone; the examples in examples/ built against it with CMake's find_package and
with pkg-config, each against the shared and the static library, and their output held byte for
byte against tintora-convert's for the same colours; a program for C++17 stopped by the header's
one error; the prefix's library found by a program built with a run-path and by the examples
installed by CMake, with no LD_LIBRARY_PATH.

    installed_library_test.py <build tree> <source tree> <tintora-convert> <c++ compiler>
"""

import sys
import tempfile
from pathlib import Path

BUILD, SOURCE, TOOL, CXX = map(Path, sys.argv[1:5])
sys.path.insert(0, str(SOURCE / "tests/support"))
from library_examples import (build_examples, check, check_run_path, check_standard,  # noqa
                              check_symbols, compare_with_tool, run)


def main():
    with tempfile.TemporaryDirectory(prefix="tintora-library-") as folder:
        folder = Path(folder)
        prefix = folder / "installed"
        run(["cmake", "--install", BUILD, "--prefix", prefix, "--component", "runtime"])
        run(["cmake", "--install", BUILD, "--prefix", prefix, "--component", "development"])
        check((prefix / "include/tintora/tintora.hpp").is_file(), "no header installed")
        libdirs = {p.parent for p in prefix.rglob("libtintora.so.1")}
        check(len(libdirs) == 1, f"libtintora.so.1 in {libdirs}")
        symbols = check_symbols(libdirs.pop())
        builds = build_examples(SOURCE / "examples", folder, CXX, prefix)
        compared = compare_with_tool(builds, TOOL)
        check_standard(folder, CXX, builds)
        check_run_path(SOURCE / "examples", folder, CXX, builds, prefix)
    print(f"library: symbols {symbols}; {compared} colours and a palette, four builds as "
          "tintora-convert shows them; C++17 refused; run-paths to the prefix")


if __name__ == "__main__":
    main()
