"""How soon the converter page is interactive: its first result shown and its fields enabled,
from the start of the navigation, in Debian's chromium (headless) with the browser's cache off,
the page served from build/web/site by Python's http.server on this machine.

    /usr/bin/python3 bench/web_page.py build/web/site [loads]

Prints each load's time to the page's mark "tintora-ready" and the best and the median.
"""

import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "scripts"))
from headless_chromium import browse  # noqa: E402


def main():
    site = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with browse(site) as (driver, url):
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        times = []
        for _ in range(loads):
            driver.get(url)
            deadline = time.monotonic() + 30
            while not driver.execute_script("return document.documentElement.dataset.ready"):
                if time.monotonic() > deadline:
                    raise SystemExit("the page did not get ready")
                time.sleep(0.01)
            ready = driver.execute_script(
                "return performance.getEntriesByName('tintora-ready')[0].startTime")
            times.append(ready)
            print(f"ready {ready:.0f} ms after the navigation started")
        print(f"best {min(times):.0f} ms, median {statistics.median(times):.0f} ms "
              f"of {loads} loads, cache off")


if __name__ == "__main__":
    main()
