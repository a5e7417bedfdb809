"""No executable makes the dynamic loader search a folder relative to where it is started.

    runpath_test.py FILE_OR_FOLDER...

Reads the dynamic section (readelf -d) of every ELF file given, or found directly in a folder
given, and fails on an RPATH or RUNPATH entry that is empty or relative: the loader takes both
as the current working folder, so a library dropped where the user starts the program would be
loaded. Absolute entries and $ORIGIN entries pass.
"""

import re
import subprocess
import sys
from pathlib import Path

SEARCH_PATH = re.compile(r"\((?:RPATH|RUNPATH)\)\s+Library r(?:un)?path: \[(.*)\]")


def elf_files(arguments):
    for argument in map(Path, arguments):
        candidates = sorted(argument.iterdir()) if argument.is_dir() else [argument]
        for path in candidates:
            if path.is_file() and path.read_bytes()[:4] == b"\x7fELF":
                yield path


def bad_search_paths(path):
    """The search paths of an ELF file that hold an empty or relative entry."""
    section = subprocess.run(["readelf", "-d", str(path)], capture_output=True, text=True,
                             check=True).stdout
    return [search_path for search_path in SEARCH_PATH.findall(section)
            if any(not (entry.startswith("/") or entry.startswith("$ORIGIN"))
                   for entry in search_path.split(":"))]


def main():
    files = list(elf_files(sys.argv[1:]))
    if not files:
        sys.exit(f"no executable found in {sys.argv[1:]}")
    failures = [f"{path}: search path {search_path!r}" for path in files
                for search_path in bad_search_paths(path)]
    for failure in failures:
        print("FAILED", failure)
    print(f"search paths: {len(files)} executables, {len(failures)} with an empty or relative entry")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
