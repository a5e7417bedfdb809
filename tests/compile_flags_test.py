"""Every source file of the build is compiled with -ffp-contract=off and without -ffast-math:
fused multiply-adds and fast-math reassociation would move the last bit of results that the
displayed digits depend on. In an optimised build (Release, RelWithDebInfo, MinSizeRel), every
source is also compiled with Debian's hardening flags, as dpkg-buildflags gives them:
_FORTIFY_SOURCE=2, the format checks and the strong stack protector, which only the sources of
pure arithmetic turn off again (cmake/compiler_flags.cmake, tintora_without_stack_protector).

    compile_flags_test.py <build folder>/compile_commands.json <build type>
"""

import json
import shlex
import sys

HARDENING = ["-D_FORTIFY_SOURCE=2", "-Wformat", "-Werror=format-security",
             "-fstack-protector-strong"]


def problems(words, optimised):
    """What is wrong with one source's compile command, as texts."""
    found = []
    if "-ffp-contract=off" not in words or "-ffast-math" in words:
        found.append("compiled without -ffp-contract=off or with -ffast-math")
    missing = [flag for flag in HARDENING if flag not in words]
    if optimised and missing:
        found.append(f"compiled without {' '.join(missing)}")
    if "-D_FORTIFY_SOURCE=2" in words and not any(w in ("-O2", "-O3", "-Os") for w in words):
        found.append("fortified without the optimiser, which _FORTIFY_SOURCE needs")
    return found


def main():
    with open(sys.argv[1]) as commands_file:
        commands = json.load(commands_file)
    optimised = sys.argv[2] in ("Release", "RelWithDebInfo", "MinSizeRel")
    failed = 0
    for entry in commands:
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        found = problems(words, optimised)
        for problem in found:
            print("FAILED", entry["file"], "is", problem)
        failed += bool(found)
    print(f"compile flags: {len(commands) - failed} passed, {failed} failed")
    sys.exit(1 if failed or not commands else 0)


if __name__ == "__main__":
    main()
