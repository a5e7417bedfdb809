"""The layers of the source tree, as CMake builds them: every source of a target includes only
headers that its own include folders hold, the folders its links give it (cmake/layers.cmake
gives each layer an include root that offers its own folder and no other). The rule is CMake's
own graph, written when the build system is generated (<build>/layers.txt): a target, its source
folder, its sources and its include folders. A source that includes a header its target cannot
see but by accident (beside the includer, named without its folder) fails here with the file,
the line and the folders it may include.

    layering_test.py <source tree> <build tree>/layers.txt [<folder left out of the build>...]

A build without the desktop program or the Python module names their folders last; their
sources are then neither looked for in the targets nor read.

It first holds itself to a small tree of its own with one fault of each kind, so that a rule
that could no longer fail shows.
"""

import re
import sys
import tempfile
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# Folders whose sources no target of the layers compiles: the tests and benchmarks may include
# anything; the examples are built against an installed library, on their own.
UNCHECKED = {"tests", "bench", "build", "examples", "scripts", "data", "docs", "packaging",
             "cmake"}


class Target:
    def __init__(self, name, source_dir, sources, include_dirs):
        self.name = name
        self.sources = {(source_dir / s).resolve() for s in sources if s}
        self.include_dirs = [Path(d) for d in include_dirs if d]


def read_layers(path):
    targets = []
    for line in Path(path).read_text().splitlines():
        name, source_dir, sources, includes = line.split("\t")
        targets.append(Target(name, Path(source_dir), sources.split(";"), includes.split(";")))
    return targets


def within(path, roots):
    return any(path == r or r in path.parents for r in roots)


def check(root, targets, build, left_out=()):
    """The faults of the sources under `root`: includes their targets do not offer them, and
    sources of the layers that no target compiles. The folders `left_out` are not looked at."""
    root = root.resolve()
    project = [root, build.resolve()]
    faults = []
    owners = {}
    for target in targets:
        for source in target.sources:
            owners.setdefault(source, []).append(target)
    sources = sorted(p.resolve() for p in root.rglob("*")
                     if p.suffix in (".cpp", ".hpp") and p.is_file()
                     and p.relative_to(root).parts[0] not in UNCHECKED | set(left_out))
    for source in sources:
        name = source.relative_to(root)
        if source not in owners:
            faults.append(f"{name}: no target of the layers compiles it")
            continue
        for number, line in enumerate(source.read_text().splitlines(), start=1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = m.group(2)
            for target in owners[source]:
                seen = [d for d in target.include_dirs if within(d.resolve(), project)]
                if any((d / header).exists() for d in seen):
                    continue
                beside = (source.parent / header).exists()
                ours = beside or (root / header).exists() or header.split("/")[0] in {
                    p.name for p in root.iterdir() if p.is_dir()}
                if not ours:
                    continue  # the standard library, POSIX, Qt, pybind11, GoogleTest
                offered = sorted({str(p.relative_to(d)) for d in seen if d.is_dir()
                                  for p in d.iterdir()})
                faults.append(f"{name}:{number}: {target.name} may not include {header!r}"
                              f"{' (found only beside the includer)' if beside else ''}; it may "
                              f"include {', '.join(offered) or 'nothing of the project'}")
    return faults, len(sources)


def self_test():
    """A tree with a lower layer including a higher one, a header named without its folder
    beside it, a file offered alone and one beside it that is not, and a source no target
    compiles: each must be reported, and nothing else."""
    with tempfile.TemporaryDirectory() as folder:
        top = Path(folder)
        root, build = top / "src", top / "build"
        files = {
            "low/a.cpp": '#include "low/a.hpp"\n#include "high/b.hpp"\n#include <vector>\n',
            "low/a.hpp": "",
            "high/b.cpp": '#include "high/b.hpp"\n#include "low/a.hpp"\n#include "b.hpp"\n',
            "high/b.hpp": "",
            "app/c.cpp": '#include "high/state.hpp"\n#include "high/other.hpp"\n',
            "high/state.hpp": "",
            "high/other.hpp": "",
            "stray/d.cpp": '#include "low/a.hpp"\n',
        }
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        roots = {"low": build / "low", "high": build / "high", "state": build / "high-state"}
        (roots["low"]).mkdir(parents=True)
        (roots["low"] / "low").symlink_to(root / "low")
        (roots["high"]).mkdir(parents=True)
        (roots["high"] / "high").symlink_to(root / "high")
        (roots["state"] / "high").mkdir(parents=True)
        (roots["state"] / "high" / "state.hpp").symlink_to(root / "high/state.hpp")
        targets = [
            Target("low", root / "low", ["a.cpp", "a.hpp"], [str(roots["low"])]),
            Target("high", root / "high", ["b.cpp", "b.hpp", "state.hpp", "other.hpp"],
                   [str(roots["high"]), str(roots["low"])]),
            Target("app", root / "app", ["c.cpp"], [str(roots["state"])]),
        ]
        faults, _ = check(root, targets, build)
        # The same tree built without its app folder: the app's fault is not looked for.
        without_app, _ = check(root, targets[:2], build, left_out=["app"])
    expected = ["low/a.cpp:2", "high/b.cpp:3", "app/c.cpp:2", "stray/d.cpp"]
    for found, wanted in ((faults, expected), (without_app, expected[:2] + expected[3:])):
        if sorted(f.split(": ")[0] for f in found) != sorted(wanted):
            print(f"the check itself is wrong: it found {found}, not {wanted}")
            sys.exit(1)


def main():
    self_test()
    root, layers, left_out = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3:]
    targets = read_layers(layers)
    faults, count = check(root, targets, layers.parent, left_out)
    for fault in faults:
        print(fault)
    if count < 50:
        print(f"only {count} sources found: is {root} the source tree?")
        sys.exit(1)
    if faults:
        sys.exit(1)
    print(f"layering: {count} sources of {len(targets)} targets, every include within its layer")


if __name__ == "__main__":
    main()
