"""The layers of the source tree: each folder includes only its own headers and those of the
folders below it, as CMake's include roots let it (cmake/layers.cmake). A source that includes a
folder its layer may not use fails here with the file, the line and the rule.

    layering_test.py <source tree>

It first holds itself to a small tree of its own with one fault of each kind, so that a rule
that could no longer fail shows.
"""

import re
import sys
import tempfile
from pathlib import Path

# What each folder's sources may include, by the folder of the included header; a few single
# headers are named whole. Folders not listed here (tests, bench) may include anything.
ALLOWED = {
    "colorimetry": {"colorimetry"},
    "text": {"text"},
    "conversion": {"conversion", "colorimetry", "text"},
    "library": {"tintora", "conversion", "colorimetry", "text"},
    "diagram": {"diagram", "conversion", "colorimetry", "text"},
    "posix": {"posix"},
    "cli": {"cli", "posix", "diagram", "conversion", "colorimetry", "text",
            "tintora/version.hpp"},
    "windows": {"windows", "conversion", "colorimetry", "text", "app/program_state.hpp"},
    "app": {"app", "windows", "posix", "conversion", "colorimetry", "text"},
    "examples": {"tintora/tintora.hpp"},
    "python": {"tintora/tintora.hpp"},
}
UNCHECKED = {"tests", "bench", "build", "scripts", "data", "docs", "packaging", "cmake"}
# Headers made by the build, included by their own name.
GENERATED = {"cie1931_cmf.inc"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def project_header(root, name):
    """Whether an included name is one of the project's headers (not a system header)."""
    first = name.split("/")[0]
    return (root / first).is_dir() or name.startswith("tintora/")


def check(root):
    faults = []
    sources = [p for p in root.rglob("*") if p.suffix in (".cpp", ".hpp") and p.is_file()]
    folders = set()
    for source in sources:
        layer = source.relative_to(root).parts[0]
        if layer in UNCHECKED:
            continue
        if layer not in ALLOWED:
            faults.append(f"{source.relative_to(root)}: the folder {layer}/ has no layer rule")
            continue
        folders.add(layer)
        for number, line in enumerate(source.read_text().splitlines(), start=1):
            m = INCLUDE.match(line)
            if not m or m.group(2) in GENERATED:
                continue
            name = m.group(2)
            if m.group(1) == "<" and not name.startswith("tintora/"):
                continue  # the standard library, POSIX, Qt, GoogleTest
            if not project_header(root, name) and "/" not in name:
                faults.append(f"{source.relative_to(root)}:{number}: {name!r} names no folder")
                continue
            allowed = ALLOWED[layer]
            if name.split("/")[0] not in allowed and name not in allowed:
                faults.append(f"{source.relative_to(root)}:{number}: {layer}/ may not include "
                              f"{name!r} (it may include {', '.join(sorted(allowed))})")
    return faults, folders


def self_test():
    """A tree with a lower layer including a higher one, cli/ including app/, a header named
    without its folder, and a folder without a rule: each must be reported."""
    files = {
        "text/a.cpp": '#include "text/a.hpp"\n#include "conversion/cycle.hpp"\n',
        "cli/b.cpp": '#include <vector>\n#include "app/display.hpp"\n#include "posix/io.hpp"\n',
        "windows/c.cpp": '#include "app/program_state.hpp"\n#include "app/licence.hpp"\n',
        "app/d.cpp": '#include "display.hpp"\n',
        "extra/e.cpp": '#include "text/a.hpp"\n',
    }
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        faults, _ = check(root)
    expected = ["text/a.cpp:2", "cli/b.cpp:2", "windows/c.cpp:2", "app/d.cpp:1", "extra/e.cpp"]
    found = [f.split(": ")[0] for f in faults]
    if sorted(found) != sorted(expected):
        print(f"the check itself is wrong: it found {found}, not {expected}")
        sys.exit(1)


def main():
    self_test()
    root = Path(sys.argv[1])
    faults, folders = check(root)
    for fault in faults:
        print(fault)
    missing = set(ALLOWED) - folders - {"examples"}
    if missing:
        print(f"no sources found in {sorted(missing)}: is {root} the source tree?")
        sys.exit(1)
    if faults:
        sys.exit(1)
    print(f"layering: {len(folders)} folders, every include within its layer")


if __name__ == "__main__":
    main()
