"""How soon the converter page is interactive: its first result shown and its fields enabled,
from the start of the navigation, in Debian's chromium (headless) with the browser's cache off,
the page served from build/web/site by Python's http.server on this machine.

    /usr/bin/python3 bench/web_page.py build/web/site [loads]

Prints each load's time to the page's mark "tintora-ready" and the best and the median.
"""

import functools
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    site = sys.argv[1]
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="tintora-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--disable-breakpad",
                 "--disable-crash-reporter", f"--user-data-dir={profile}"]:
        options.add_argument(flag)
    env = {**os.environ, "HOME": profile, "XDG_CONFIG_HOME": f"{profile}/config",
           "XDG_CACHE_HOME": f"{profile}/cache"}
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver", env=env), options=options)
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        url = f"http://127.0.0.1:{server.server_address[1]}/"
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
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()
        server.server_close()


if __name__ == "__main__":
    main()
