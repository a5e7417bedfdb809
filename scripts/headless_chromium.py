"""Debian's chromium, headless, driven by selenium through chromium-driver, on a folder that
Python's http.server serves on this machine, as any static server would: for the web tests and
benchmarks.

    with browse(site_folder) as (driver, url):
        driver.get(url)

Chromium runs as root here, so without its sandbox, and without the background connections this
machine's closed network refuses. Its profile, and the home it is given, live in a temporary
folder removed at the end, as the server is stopped.
"""

import contextlib
import functools
import http.server
import os
import shutil
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-dev-shm-usage", "--disable-breakpad", "--disable-crash-reporter"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def browse(site):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="tintora-chromium-")
    driver = None
    try:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in FLAGS + [f"--user-data-dir={profile}"]:
            options.add_argument(flag)
        # Whatever chromium keeps beside its profile (settings, caches) goes there too.
        home = {"HOME": profile, "XDG_CONFIG_HOME": f"{profile}/config",
                "XDG_CACHE_HOME": f"{profile}/cache"}
        service = Service("/usr/bin/chromedriver", env={**os.environ, **home})
        driver = webdriver.Chrome(service=service, options=options)
        yield driver, f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        if driver is not None:
            driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()
        server.server_close()
