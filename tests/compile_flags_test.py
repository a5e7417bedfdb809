"""Every source file of the build is compiled with -ffp-contract=off and without -ffast-math:
fused multiply-adds and fast-math reassociation would move the last bit of results that the
displayed digits depend on.

    compile_flags_test.py <build folder>/compile_commands.json
"""

import json
import shlex
import sys


def main():
    with open(sys.argv[1]) as commands_file:
        commands = json.load(commands_file)
    failures = []
    for entry in commands:
        words = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        if "-ffp-contract=off" not in words or "-ffast-math" in words:
            failures.append(entry["file"])
    for failure in failures:
        print("FAILED", failure, "is compiled without -ffp-contract=off or with -ffast-math")
    print(f"compile flags: {len(commands) - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures or not commands else 0)


if __name__ == "__main__":
    main()
