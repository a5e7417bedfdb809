"""An X server of its own (Xvfb) for driving the desktop program from scripts and tests.

Used by the end-to-end test, the screenshot script and the start-up benchmark. Under Xvfb there
is no window manager: a top-level window sits exactly where the program puts it, and a
window-manager close is the WM_DELETE_WINDOW message that a script sends itself.
"""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay, protocol

from window_geometry import OK, START, field, radio


class Xvfb:
    """Xvfb on a free display number, stopped (by its own pid) when the block ends.

    Where XDG_RUNTIME_DIR is not set, the session's clients share one runtime folder of its
    own, removed with the session.
    """

    def __init__(self, width=1024, height=768):
        self.size = f"{width}x{height}x24"
        self.process = None
        self.name = None
        self.runtime = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.name = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        try:
            self.process.terminate()
            self.process.wait(timeout=10)
        finally:
            if self.runtime is not None:
                shutil.rmtree(self.runtime, ignore_errors=True)
                self.runtime = None

    def env(self, **extra):
        """The environment for a client of this server: no other display, no platform forced."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE")}
        env["DISPLAY"] = self.name
        if "XDG_RUNTIME_DIR" not in env:
            if self.runtime is None:
                self.runtime = tempfile.mkdtemp(prefix="tintora-xdg-")
            env["XDG_RUNTIME_DIR"] = self.runtime
        os.chmod(env["XDG_RUNTIME_DIR"], 0o700)
        # Without a session bus of its own, Qt's D-Bus connection would start one through
        # X11 autolaunch (dbus-x11), and that bus would outlive the server; give it none.
        env.setdefault("DBUS_SESSION_BUS_ADDRESS",
                       f"unix:path={env['XDG_RUNTIME_DIR']}/no-session-bus")
        env.update(extra)
        return env

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env(), check=True,
                              capture_output=True, text=True).stdout

    def wait_window(self, title, timeout=20.0):
        """The id of the visible window with exactly this title, waiting for it to appear."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                env=self.env(), capture_output=True, text=True)
            ids = result.stdout.split()
            if ids:
                return int(ids[0])
            time.sleep(0.05)
        raise TimeoutError(f"no window titled {title!r} within {timeout} s")

    def wait_drawn(self, title, point, colour, timeout=20.0):
        """The id of the window with this title once the screen shows `colour` at `point`.

        A window that is mapped has not necessarily been drawn, nor has the program necessarily
        seen its own map yet; a user acts on what the screen shows, and so do the scripts.
        """
        deadline = time.monotonic() + timeout
        window = self.wait_window(title, timeout)
        with tempfile.TemporaryDirectory() as folder:
            shot = os.path.join(folder, "screen.png")
            while time.monotonic() < deadline:
                self.screenshot(shot)
                if pixel(shot, *point) == colour:
                    return window
                time.sleep(0.05)
        raise TimeoutError(f"window {title!r} not drawn within {timeout} s")

    def wait_gone(self, window, timeout=20.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                    env=self.env(), capture_output=True, text=True)
            if str(window) not in result.stdout.split():
                return
            time.sleep(0.05)
        raise TimeoutError(f"window {window} still shown after {timeout} s")

    def click(self, x, y):
        """A left click at a screen position."""
        self.xdotool("mousemove", "--sync", str(x), str(y), "click", "1")

    def enter_colour(self, source, target, values):
        """In the start window, as a user does it: the source and the target system by their
        radio buttons (None keeps the one preselected), "OK ?", then the three values typed
        into their fields."""
        for group, system in (("original", source), ("target", target)):
            if system is not None:
                self.click(*START.on_screen(radio(group, system)))
        self.click(*START.on_screen(OK))
        for row, value in enumerate(values):
            self.click(*START.on_screen(field(row)))
            self.type_text(value)

    def type_text(self, text):
        self.xdotool("type", "--delay", "20", text)

    def key(self, name):
        self.xdotool("key", name)

    def screenshot(self, path, window=None):
        """The whole screen, or one window, as a PNG file."""
        target = "root" if window is None else str(window)
        subprocess.run(["import", "-window", target, str(path)], env=self.env(), check=True)

    def close_window(self, window):
        """What a window manager's close button does: WM_PROTOCOLS / WM_DELETE_WINDOW."""
        connection = xdisplay.Display(self.name)
        try:
            wm_protocols = connection.intern_atom("WM_PROTOCOLS")
            wm_delete = connection.intern_atom("WM_DELETE_WINDOW")
            target = connection.create_resource_object("window", window)
            event = protocol.event.ClientMessage(
                window=target, client_type=wm_protocols,
                data=(32, [wm_delete, X.CurrentTime, 0, 0, 0]))
            target.send_event(event, event_mask=X.NoEventMask)
            connection.sync()  # a round trip: the server has delivered it before we go on
        finally:
            connection.close()


def pixel(png, x, y):
    """The colour of one pixel of a PNG file as "#rrggbb"."""
    text = subprocess.run(["convert", str(png), "-format", f"%[hex:p{{{x},{y}}}]", "info:"],
                          check=True, capture_output=True, text=True).stdout.strip()
    return "#" + text[:6].lower()
