"""The X server goes away under the running program: it ends with status 1, as for a display
that cannot be had, and (in the sanitizer build) without a leak report from a system library.

    x_server_lost_test.py <tintora executable> <folder with xsession.py and window_geometry.py>
"""

import subprocess
import sys

sys.path.insert(0, sys.argv[2])
from window_geometry import BACKGROUND, START  # noqa: E402
from xsession import Xvfb  # noqa: E402


def main():
    program = sys.argv[1]
    with Xvfb() as session:
        process = subprocess.Popen([program], env=session.env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE)
        try:
            session.wait_drawn(START.title, START.on_screen(START.probe), BACKGROUND)
            session.process.kill()
            session.process.wait()
            _, err = process.communicate(timeout=60)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
    if process.returncode != 1 or b"Sanitizer" in err:
        sys.exit(f"exit status {process.returncode}, expected 1; stderr: "
                 f"{err.decode(errors='replace')}")
    print("X server lost: 1 passed, 0 failed")


if __name__ == "__main__":
    main()
