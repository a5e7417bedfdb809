"""tintora-convert --batch holds a bounded amount of memory whatever the number of threads: a
batch of rows as long as rows get (three values of 300 digits each side, unchecked) on 1, 8 and
64 threads stays within the blocks' budget of 16 MiB and the program's own few MiB.

    memory_test.py <tintora-convert> <GNU time>

The peak is GNU time's (the tool's own resident set at its largest): a child of this Python
process would count Python's pages, which it shares until it starts the tool, as its own.
"""

import os
import subprocess
import sys
import tempfile

TOOL, TIME = sys.argv[1:3]
LIMIT_KIB = 32 * 1024  # 16 MiB of blocks in flight, the buffers, the threads and the program


def peak_kib(args, input_path):
    with open(input_path, "rb") as stdin, open(os.devnull, "wb") as stdout:
        result = subprocess.run([TIME, "-f", "%x %M", TOOL, *args], stdin=stdin, stdout=stdout,
                                stderr=subprocess.PIPE, timeout=300, check=False)
    status, peak = result.stderr.decode().split()[-2:]
    if status != "0":
        raise AssertionError(f"{args}: status {status}: {result.stderr.decode()[-300:]}")
    return int(peak)  # KiB


def main():
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "long-rows.txt")
        # Enough blocks of 256 lines to fill every block of a ring for 64 threads twice over.
        with open(path, "wb") as f:
            f.write(b"XYZ XYZ 1e308 -1e308 1e308\n" * 70_000)
        for jobs in (1, 8, 64):
            peak = peak_kib(["--unchecked", "--jobs", str(jobs), "--batch"], path)
            print(f"--jobs {jobs}: {peak} KiB at the peak")
            if peak > LIMIT_KIB:
                raise AssertionError(f"--jobs {jobs}: {peak} KiB, more than {LIMIT_KIB} KiB")
    print("memory: all checks passed")


if __name__ == "__main__":
    main()
