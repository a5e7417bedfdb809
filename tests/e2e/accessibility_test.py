"""End-to-end, as a screen reader meets the program: the built program on a display server of
its own, driven and read only through the AT-SPI accessibility bus, as Orca would.

    accessibility_test.py x11|wayland <tintora> <tintora-convert>
                          <folder with xsession.py and window_geometry.py>
                          <folder of Qt's platform plugins>

x11 runs the program on Xvfb; wayland runs it as a native Wayland client (QT_QPA_PLATFORM=
wayland) of weston's headless compositor. Either way the test starts a D-Bus session of its own
(dbus-run-session), turns the screen reader on there as a desktop does, and lets the session's
org.a11y.Bus launcher start the accessibility bus. Everything runs in a process session of its
own, which is ended whole at the end, so nothing outlives the test. Where a package it needs
is missing, it says which and exits 77 (skipped).
"""

import collections
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from importlib.util import find_spec
from pathlib import Path

# The folder with xsession.py and window_geometry.py: the fourth argument, or the fifth after
# "--in-session".
sys.path.insert(0, sys.argv[5] if sys.argv[1] == "--in-session" else sys.argv[4])
import window_geometry  # noqa: E402

SKIPPED = 77
DEADLINE = 240      # seconds for the whole run in its session; it takes a few
WAIT = 30           # seconds for any one thing the program should do

START = window_geometry.START.title
RESULT = window_geometry.RESULT.title
ERROR = "Error"

# The cycles driven: a source, a target and three values typed; each result window is held
# against tintora-convert for the same input. The second, typed after "Out of Range", is a purple
# outside the sRGB gamut: a negative (complementary) wavelength and a fitted swatch.
FIRST = ("L*a*b*", "L*u*v*", ("50", "20", "-30"))
SECOND = ("L*a*b*", "L*u*v*", ("30", "60", "-40"))
OUT_OF_RANGE = "300"            # L* lies in 0 to 100
PREFILLED = ("50.0", "20.0", "-30.0")  # what the fields start with after "ReTry"

# Everything a listener meets in the windows, as (part, role, name). The start window is
# "start" and, after "OK ?" for L*a*b*, "start" and "lab"; the result window is "result" for a
# L*a*b* source and a L*u*v* target, its values filled in from tintora-convert; the error box
# is "alert" (leaving out its icon and its button box). Each window is held against its rows
# whole: a row missing, changed or added is a failure.
TREE = [
    # part     role            name
    ("start",  "frame",        START),
    ("start",  "label",        "Tintora (D65)"),
    ("start",  "label",        "Original System"),
    ("start",  "radio button", "Original System: RGB"),
    ("start",  "radio button", "Original System: CMY"),
    ("start",  "radio button", "Original System: XYZ"),
    ("start",  "radio button", "Original System: Yxy"),
    ("start",  "radio button", "Original System: L*a*b*"),
    ("start",  "radio button", "Original System: L*u*v*"),
    ("start",  "radio button", "Original System: HSV"),
    ("start",  "label",        "Target System"),
    ("start",  "radio button", "Target System: RGB"),
    ("start",  "radio button", "Target System: CMY"),
    ("start",  "radio button", "Target System: XYZ"),
    ("start",  "radio button", "Target System: Yxy"),
    ("start",  "radio button", "Target System: L*a*b*"),
    ("start",  "radio button", "Target System: L*u*v*"),
    ("start",  "radio button", "Target System: HSV"),
    ("start",  "push button",  "OK ?"),
    ("lab",    "label",        "L* ="),
    ("lab",    "text",         "L* value, 0 to 100"),
    ("lab",    "label",        "( 0 ~ 100 )"),
    ("lab",    "label",        "a* ="),
    ("lab",    "text",         "a* value, -128 to 127"),
    ("lab",    "label",        "( -128 ~ 127 )"),
    ("lab",    "label",        "b* ="),
    ("lab",    "text",         "b* value, -128 to 127"),
    ("lab",    "label",        "( -128 ~ 127 )"),
    ("lab",    "push button",  "RUN"),
    ("result", "frame",        RESULT),
    ("result", "label",        "Results"),
    ("result", "label",        "Original System = L*a*b*"),
    ("result", "label",        "L* = "),
    ("result", "label",        "Original L*a*b* L*: {source[0]}"),
    ("result", "label",        "a* = "),
    ("result", "label",        "Original L*a*b* a*: {source[1]}"),
    ("result", "label",        "b* = "),
    ("result", "label",        "Original L*a*b* b*: {source[2]}"),
    ("result", "filler",       ""),  # the arrow
    ("result", "label",        "Target System = L*u*v*"),
    ("result", "label",        "L* = "),
    ("result", "label",        "Target L*u*v* L*: {target[0]}"),
    ("result", "label",        "u* = "),
    ("result", "label",        "Target L*u*v* u*: {target[1]}"),
    ("result", "label",        "v* = "),
    ("result", "label",        "Target L*u*v* v*: {target[2]}"),
    ("result", "label",        "u' ="),
    ("result", "label",        "u prime times 100: {u}"),
    ("result", "label",        "v' ="),
    ("result", "label",        "v prime times 100: {v}"),
    ("result", "filler",       "Sample colour {hex} on white"),
    ("result", "filler",       "Sample colour {hex} on black"),
    ("result", "label",        "HEX = "),
    ("result", "label",        "Sample colour text: {hex}"),
    ("result", "label",        "Dominant Wavelength = "),
    ("result", "label",        "Dominant wavelength in nanometres: {dw}"),
    ("result", "label",        "nm"),
    ("result", "push button",  "ReTry"),
    ("result", "push button",  "QUIT"),
    ("alert",  "alert",        "Error"),
    ("alert",  "label",        "Out of Range"),
    ("alert",  "push button",  "OK"),
]

# Inner size of each window, and its place on the screen where the platform lets the program
# choose it (X11; a Wayland compositor places windows itself).
GEOMETRY = {window.title: (window.size, window.origin)
            for window in (window_geometry.START, window_geometry.RESULT)}


def rows(*parts, **values):
    return collections.Counter((role, name.format(**values))
                               for part, role, name in TREE if part in parts)


# ------------------------------------------------------------------------------------------
# Outside the session: what is needed, and a session that ends whole.

def missing_packages(platform, plugins):
    missing = []
    if find_spec("pyatspi") is None:
        missing.append("python3-pyatspi")
    if not Path("/usr/libexec/at-spi-bus-launcher").exists():
        missing.append("at-spi2-core")
    if shutil.which("dbus-run-session") is None:
        missing.append("dbus")
    if platform == "x11":
        if shutil.which("Xvfb") is None:
            missing.append("xvfb")
        if find_spec("Xlib") is None:
            missing.append("python3-xlib")
    else:
        if shutil.which("weston") is None:
            missing.append("weston")
        if not any(Path(plugins).glob("libqwayland-*.so")):
            missing.append("qt6-wayland")
    return missing


def session_members(session):
    """Ids of the processes in a process session, by /proc."""
    members = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            # The command name, in parentheses, may hold blanks: fields follow the last ")".
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except (OSError, IndexError):
            continue
        if int(fields[3]) == session:
            members.append(int(entry.name))
    return members


def end_session(session):
    for pid in session_members(session):
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def outside(platform, argv):
    missing = missing_packages(platform, argv[4])
    if missing:
        print(f"SKIPPED: the accessibility test on {platform} needs {', '.join(missing)}, "
              "which scripts/install-deps.sh installs")
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="tintora-a11y-") as home:
        home = Path(home)
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                            "XDG_SESSION_TYPE", "DBUS_SESSION_BUS_ADDRESS",
                            "AT_SPI_BUS_ADDRESS", "QT_ACCESSIBILITY", "NO_AT_BRIDGE",
                            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON")}
        # Nothing of the session goes into the user's home or runtime folder: the settings
        # that the accessibility bus launcher keeps stay in memory.
        for name in ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                     "XDG_STATE_HOME"):
            folder = home / name.lower()
            folder.mkdir(mode=0o700)
            env[name] = str(folder)
        env["GSETTINGS_BACKEND"] = "memory"
        log = home / "session.log"
        started = time.monotonic()
        # Stopped from outside (ctest's time limit, say), the session still ends whole.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
        with open(log, "wb") as stderr:
            session = subprocess.Popen(
                ["dbus-run-session", "--", sys.executable, __file__, "--in-session", *argv[:4]],
                env=env, stderr=stderr, start_new_session=True)
            try:
                status = session.wait(timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                print(f"FAILED: the test did not end within {DEADLINE} s")
                status = 1
            finally:
                end_session(session.pid)
                session.wait()
        if status != 0:
            print("--- the session's standard error ---")
            print(log.read_text(errors="replace"))
        print(f"{platform}: {time.monotonic() - started:.1f} s in the session")
        return status


# ------------------------------------------------------------------------------------------
# Inside the session.

class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Weston:
    """weston's headless compositor on a socket of its own, stopped when the block ends."""

    socket = "tintora-test"

    def __enter__(self):
        self.runtime = Path(os.environ["XDG_RUNTIME_DIR"])
        self.log = self.runtime.parent / "weston.log"
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", f"--socket={self.socket}",
             "--width=1024", "--height=768", "--idle-time=0", "--no-config",
             f"--log={self.log}"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + WAIT
        while not (self.runtime / self.socket).exists():
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise Failure(f"weston did not start: {self.log.read_text(errors='replace')}")
            time.sleep(0.05)
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait(timeout=10)

    def env(self):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland")
        return env


def display_server(platform):
    if platform == "wayland":
        return Weston()
    from xsession import Xvfb
    return Xvfb()


def turn_on_screen_reader():
    """What a desktop does when its screen reader starts: org.a11y.Status.ScreenReaderEnabled on
    the session bus. Asking for org.a11y.Bus starts the accessibility bus; a toolkit that sees
    the flag at its start registers its windows there."""
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                         GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, WAIT * 1000, None)


class Listener:
    """The accessibility bus as a screen reader hears it: the tree, actions, and the events
    that tell which window came up and where the focus went."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.atspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        for kind in ("window:activate", "object:state-changed:focused"):
            pyatspi.Registry.registerEventListener(self.hear, kind)
        self.desktop = pyatspi.Registry.getDesktop(0)

    def hear(self, event):
        try:
            if event.type.startswith("object:state-changed:focused") and not event.detail1:
                return  # focus leaving
            self.events.append((event.type, event.source.getRoleName(), event.source.name))
        except Exception:  # the source is already gone
            pass

    def pump(self):
        while self.context.iteration(False):
            pass

    def wait(self, what, probe, timeout=WAIT):
        """The first true result of probe(), pumping events meanwhile."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            self.pump()
            try:
                result = probe()
            except Exception as error:  # an object that went away as we looked
                last, result = error, None
            if result:
                return result
            time.sleep(0.05)
        raise Failure(f"{what}: not within {timeout} s" + (f" ({last})" if last else ""))

    def forget(self):
        """Events heard so far are of no more interest: what follows is to be heard anew."""
        self.pump()
        self.events.clear()

    def heard(self, kind, role, name):
        try:
            self.wait("", lambda: (kind, role, name) in self.events)
        except Failure:
            raise Failure(f"no {kind} event from the {role} {name!r}; "
                          f"heard {self.events}") from None

    # The tree.
    @staticmethod
    def children(accessible):
        found = []
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                found.append(child)
        return found

    def subtree(self, accessible):
        found = [accessible]
        for child in self.children(accessible):
            found.extend(self.subtree(child))
        return found

    def application(self, pid):
        def probe():
            for app in self.children(self.desktop):
                if app.get_process_id() == pid:
                    return app
            return None
        return self.wait(f"no application of process {pid} on the accessibility bus", probe)

    def window(self, app, role, name):
        def probe():
            for window in self.children(app):
                if window.getRoleName() == role and window.name == name:
                    return window
            return None
        return self.wait(f"no {role} {name!r}", probe)

    def gone(self, app, role, name):
        def probe():
            return all(w.getRoleName() != role or w.name != name for w in self.children(app))
        self.wait(f"the {role} {name!r} is still there", probe)

    def rows(self, window, leave_out=()):
        return collections.Counter((node.getRoleName(), node.name)
                                   for node in self.subtree(window)
                                   if node.getRoleName() not in leave_out)

    def find(self, window, role, name):
        for node in self.subtree(window):
            if node.getRoleName() == role and node.name == name:
                return node
        raise Failure(f"no {role} {name!r} in {window.name!r}")

    def holds(self, window, expected, leave_out=()):
        """The window's tree is `expected`, waited for while it is being built."""
        def probe():
            return self.rows(window, leave_out) == expected
        try:
            self.wait("", probe, timeout=10)
        except Failure:
            found = self.rows(window, leave_out)
            raise Failure(f"{window.name!r}: missing {sorted((expected - found).elements())}, "
                          f"unexpected {sorted((found - expected).elements())}") from None

    # What an accessible offers.
    def act(self, accessible, action_name):
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        for i, name in enumerate(names):
            if name.lower() == action_name:
                check(action.doAction(i), f"{accessible.name!r}: {action_name} refused")
                return
        raise Failure(f"{accessible.name!r} offers no {action_name} action, only {names}")

    def has(self, accessible, state):
        return accessible.getState().contains(state)

    @staticmethod
    def text(accessible):
        return accessible.queryText().getText(0, -1)

    def type(self, field, text):
        check(field.queryEditableText().setTextContents(text), f"{field.name!r}: text refused")
        self.wait(f"{field.name!r} does not read {text!r}", lambda: self.text(field) == text)

    def extents(self, window):
        box = window.queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return (box.width, box.height), (box.x, box.y)

    def describe(self, window):
        """Each node as a listener meets it: role, name, value (text), description."""
        lines = []
        for node in self.subtree(window):
            try:
                value = self.text(node)
            except NotImplementedError:
                value = ""
            lines.append(f"  {node.getRoleName():13} {node.name!r:45} value {value!r:10} "
                         f"description {node.description!r}")
        return "\n".join(lines)


def converted(convert, source, target, values):
    """What tintora-convert prints for the same input, as the fields of TREE's "result" rows."""
    out = subprocess.run([convert, source, target, *values], check=True, capture_output=True,
                         text=True, timeout=WAIT).stdout.splitlines()
    value = [line.split(" = ", 1)[1] for line in out]
    return {"source": value[1:4], "target": value[5:8], "u": value[8], "v": value[9],
            "hex": value[10], "dw": value[11].removesuffix(" nm")}


class Run:
    """One run of the program, through the accessibility bus."""

    def __init__(self, listener, platform, program, convert, env, folder):
        self.a11y = listener
        self.platform = platform
        self.convert = convert
        self.errors = Path(folder) / "stderr"
        listener.forget()
        with open(self.errors, "wb") as errors:
            self.process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                            stderr=errors)
        self.app = None

    def stop(self):
        """Ends the program if it still runs; what it wrote to standard error."""
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()
        return self.errors.read_text(errors="replace")

    def opened(self, name):
        window = self.a11y.window(self.app, "frame", name)
        size, place = self.a11y.extents(window)
        expected_size, expected_place = GEOMETRY[name]
        check(size == expected_size, f"{name!r} is {size}, not {expected_size}")
        if self.platform == "x11":
            check(place == expected_place, f"{name!r} lies at {place}, not {expected_place}")
            # Without a window manager, the program's own request gives its window the focus.
            self.a11y.heard("window:activate", "frame", name)
        return window

    def start_window(self, source, target):
        window = self.opened(START)
        self.a11y.holds(window, rows("start"))
        radio = self.a11y.atspi.STATE_CHECKED
        checked = sorted(node.name for node in self.a11y.subtree(window)
                         if node.getRoleName() == "radio button" and self.a11y.has(node, radio))
        check(checked == sorted([f"Original System: {source}", f"Target System: {target}"]),
              f"radio buttons checked: {checked}")
        return window

    def choose(self, window, source, target):
        for name in (f"Original System: {source}", f"Target System: {target}"):
            button = self.a11y.find(window, "radio button", name)
            self.a11y.act(button, "toggle")
            self.a11y.wait(f"{name!r} not checked",
                           lambda: self.a11y.has(button, self.a11y.atspi.STATE_CHECKED))
        self.a11y.act(self.a11y.find(window, "push button", "OK ?"), "press")
        self.a11y.holds(window, rows("start", "lab"))
        return [node for node in self.a11y.subtree(window) if node.getRoleName() == "text"]

    def result_window(self, source, target, values):
        window = self.opened(RESULT)
        expected = converted(self.convert, source, target, values)
        self.a11y.holds(window, rows("result", **expected))
        return window

    def press(self, window, name):
        self.a11y.forget()
        self.a11y.act(self.a11y.find(window, "push button", name), "press")


def cycle(a11y, platform, program, convert, env, folder):
    """Two cycles: a conversion, "ReTry" with the values prefilled, "Out of Range" and its box,
    a second conversion, QUIT."""
    run = Run(a11y, platform, program, convert, env, folder)
    try:
        run.app = a11y.application(run.process.pid)
        source, target, values = FIRST
        start = run.start_window("RGB", "CMY")  # the first cycle's state
        fields = run.choose(start, source, target)
        for field, value in zip(fields, values):
            if platform == "x11":
                a11y.act(field, "setfocus")
                a11y.heard("object:state-changed:focused", "text", field.name)
            a11y.type(field, value)
        print("start window after \"OK ?\":\n" + a11y.describe(start))
        run.press(start, "RUN")
        result = run.result_window(source, target, values)
        a11y.gone(run.app, "frame", START)
        print("result window:\n" + a11y.describe(result))

        run.press(result, "ReTry")
        a11y.gone(run.app, "frame", RESULT)
        start = run.start_window(source, target)
        a11y.act(a11y.find(start, "push button", "OK ?"), "press")
        a11y.holds(start, rows("start", "lab"))
        fields = [node for node in a11y.subtree(start) if node.getRoleName() == "text"]
        shown = tuple(a11y.text(field) for field in fields)
        check(shown == PREFILLED, f"fields after ReTry: {shown}, not {PREFILLED}")

        a11y.type(fields[0], OUT_OF_RANGE)
        run.press(start, "RUN")
        alert = a11y.window(run.app, "alert", ERROR)
        a11y.holds(alert, rows("alert"), leave_out=("image", "panel"))
        if platform == "x11":
            a11y.heard("window:activate", "alert", ERROR)
            a11y.heard("object:state-changed:focused", "push button", "OK")
        print("error box:\n" + a11y.describe(alert))
        run.press(alert, "OK")
        a11y.gone(run.app, "alert", ERROR)
        shown = tuple(a11y.text(field) for field in fields)
        check(shown == (OUT_OF_RANGE, *PREFILLED[1:]), f"fields after the box: {shown}")

        source, target, values = SECOND
        for field, value in zip(fields, values):
            a11y.type(field, value)
        run.press(start, "RUN")
        result = run.result_window(source, target, values)
        print("second result window:\n" + a11y.describe(result))
        run.press(result, "QUIT")
        status = run.process.wait(timeout=WAIT)
        errors = run.stop()
        check(status == 0, f"exit status {status}, stderr {errors!r}")
        check(errors == "", f"standard error: {errors!r}")
    except Exception as error:
        raise Failure(f"{error}\nthe program: {run.stop()!r}") from error


# What a field says when it refuses a text too long, in its description as on standard error.
TOO_LONG = "longer than 100,000 characters"


def too_long(a11y, platform, program, convert, env, folder):
    """A text set whole through a field's editable text: one of 100,001 characters is refused
    and the field keeps its text, one of 100,000 characters is taken though an emoji in it takes
    two UTF-16 units. Qt's AT-SPI bridge answers SetTextContents with true whatever the field
    does, so the refusal is heard as a user meets it: the text back as it was, and the field's
    description saying why, until a text the field takes (an empty one too) replaces it."""
    run = Run(a11y, platform, program, convert, env, folder)
    try:
        run.app = a11y.application(run.process.pid)
        source, target, _ = FIRST
        start = run.start_window("RGB", "CMY")
        field = run.choose(start, source, target)[0]
        letter = field.name.split()[0]  # "L*": read while the program runs
        a11y.type(field, "50")
        answer = field.queryEditableText().setTextContents("1" * 100_001)
        print(f"SetTextContents of 100,001 characters answered {answer}")
        a11y.wait(f"{field.name!r} does not read '50' again after a text too long",
                  lambda: a11y.text(field) == "50")
        a11y.wait(f"{field.name!r} does not say why it refused the text",
                  lambda: TOO_LONG in field.description)
        check(a11y.text(field) == "50", f"{field.name!r} took the refused text after all")

        # The refusal said no longer holds once the field takes another text, whether a text set
        # whole or an empty one: the description says nothing any more.
        for after in ("42", ""):
            field.queryEditableText().setTextContents("1" * 100_001)
            a11y.wait(f"{field.name!r} does not say why it refused the text again",
                      lambda: TOO_LONG in field.description)
            check(field.queryEditableText().setTextContents(after),
                  f"{field.name!r}: {after!r} refused")
            a11y.wait(f"{field.name!r} does not read {after!r}",
                      lambda: a11y.text(field) == after)
            a11y.wait(f"{field.name!r} still says {field.description!r} after {after!r} was set",
                      lambda: field.description == "")

        # 99,999 digits and an emoji: 100,000 characters, 100,001 UTF-16 units. A text put back
        # would be back by the second read, each a round trip through the program's event loop;
        # it would have said so on standard error, too.
        taken = "9" * 99_999 + "\U0001F600"
        field.queryEditableText().setTextContents(taken)
        a11y.wait(f"{field.name!r} does not read the 100,000 characters set",
                  lambda: a11y.text(field) == taken)
        for _ in range(2):
            check(a11y.text(field) == taken,
                  f"{field.name!r} put back a text of 100,000 characters")
        errors = run.stop()
        lines = errors.splitlines()
        check(len(lines) == 3 and all(line.startswith(f"tintora: the {letter} value ")
                                      and TOO_LONG in line for line in lines),
              f"standard error, three refusals: {errors!r}")
    except Exception as error:
        raise Failure(f"{error}\nthe program: {run.stop()!r}") from error


def inside(platform, program, convert):
    """Each part in a run of the program of its own; True where all passed."""
    turn_on_screen_reader()
    listener = Listener()
    parts = (cycle, too_long)
    failures = []
    with tempfile.TemporaryDirectory() as folder, display_server(platform) as server:
        for part in parts:
            try:
                part(listener, platform, program, convert, server.env(), folder)
            except Failure as failure:
                failures.append(f"{part.__name__}: {failure}")
    for failure in failures:
        print(f"FAILED on {platform}: {failure}")
    print(f"accessibility on {platform}: {len(parts) - len(failures)} passed, "
          f"{len(failures)} failed")
    return not failures


def main():
    if sys.argv[1] == "--in-session":
        platform, program, convert = sys.argv[2:5]
        try:
            passed = inside(platform, program, convert)
        except Failure as failure:  # no display server, say
            print(f"FAILED on {platform}: {failure}")
            print(f"accessibility on {platform}: 0 passed, 1 failed")
            sys.exit(1)
        sys.exit(0 if passed else 1)
    sys.exit(outside(sys.argv[1], sys.argv[1:]))


if __name__ == "__main__":
    main()
