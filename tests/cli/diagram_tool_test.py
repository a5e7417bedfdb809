"""tintora-convert --diagram, the real executable: the SVG is well-formed (xmllint), draws each
colour where its chromaticity is (rendered by rsvg-convert, pixels read back by ImageMagick),
is the same bytes on every run, and is written whole or not at all.

    diagram_tool_test.py <tintora-convert> <xmllint> <rsvg-convert> <convert>
"""

import fcntl
import os
import pty
import re
import resource
import select
import signal
import subprocess
import sys
import tempfile
import termios
import threading
import time
from pathlib import Path

TOOL, XMLLINT, RSVG, CONVERT = sys.argv[1:5]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run(args, stdin=b"", **kwargs):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True, timeout=60, **kwargs)


def well_formed(svg):
    result = subprocess.run([XMLLINT, "--noout", str(svg)], capture_output=True, text=True)
    check(result.returncode == 0, f"{svg} is not well-formed XML: {result.stderr}")


def render(svg):
    png = svg.with_suffix(".png")
    subprocess.run([RSVG, "--format", "png", "--output", str(png), str(svg)], check=True)
    return png


def pixel(png, x, y):
    """The colour of one pixel as "#rrggbb"."""
    text = subprocess.run([CONVERT, str(png), "-format", f"%[hex:p{{{x},{y}}}]", "info:"],
                          check=True, capture_output=True, text=True).stdout.strip()
    return "#" + text[:6].lower()


def plot_area(svg):
    """Where the plotted area x 0 to 0.8, y 0 to 0.9 lies on the page, from the SVG itself."""
    m = re.search(r'<clipPath id="plot-clip"><rect x="([\d.]+)" y="([\d.]+)" '
                  r'width="([\d.]+)" height="([\d.]+)"', svg.read_text())
    check(m is not None, f"{svg} has no plotted area")
    left, top, width, height = map(float, m.groups())

    def at(x, y):
        return int(left + width * x / 0.8), int(top + height * (1 - y / 0.9))
    return at


def srgb_xy(r, g, b):
    """The chromaticity of an 8-bit sRGB colour by IEC 61966-2-1 and its rounded matrix."""
    def linear(v):
        c = v / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    rl, gl, bl = linear(r), linear(g), linear(b)
    X = 0.4124 * rl + 0.3576 * gl + 0.1805 * bl
    Y = 0.2126 * rl + 0.7152 * gl + 0.0722 * bl
    Z = 0.0193 * rl + 0.1192 * gl + 0.9505 * bl
    return X / (X + Y + Z), Y / (X + Y + Z)


D65 = (0.3127, 0.3290)
PRIMARIES = {"#ff0000": (0.64, 0.33), "#00ff00": (0.30, 0.60), "#0000ff": (0.15, 0.06)}


def check_one_colour(folder):
    svg = folder / "orange.svg"
    result = run(["--diagram", str(svg), "HEX", "Lab", "#ff8000"])
    check(result.returncode == 0, f"one colour: status {result.returncode}: {result.stderr}")
    well_formed(svg)
    png = render(svg)
    at = plot_area(svg)
    # The white point's black cross; the dot in the colour, at the chromaticity of sRGB ff8000.
    check(pixel(png, *at(*D65)) == "#000000", f"white point shows {pixel(png, *at(*D65))}")
    dot = pixel(png, *at(*srgb_xy(255, 128, 0)))
    check(dot == "#ff8000", f"the dot of #ff8000 shows {dot}")
    # The construction is labelled with the wavelength the text shows.
    shown = re.search(r"Dominant Wavelength = (\S+ nm)", result.stdout.decode()).group(1)
    check(f'id="wavelength-label"' in svg.read_text() and f">{shown}</text>" in svg.read_text(),
          f"no label {shown!r} in the diagram")
    again = folder / "orange-again.svg"
    run(["--diagram", str(again), "HEX", "Lab", "#ff8000"])
    check(again.read_bytes() == svg.read_bytes(), "two runs of one colour differ")


def check_batch(folder):
    lines = b"hex rgb #ff0000\nhex rgb 00ff00\nHEX RGB #00f\nRGB RGB 128 128 128\nRGB RGB 0 0 0\n"
    svg = folder / "primaries.svg"
    result = run(["--diagram", str(svg), "--batch"], lines)
    check(result.returncode == 0, f"batch: status {result.returncode}: {result.stderr}")
    well_formed(svg)
    png = render(svg)
    at = plot_area(svg)
    for colour, xy in PRIMARIES.items():
        check(pixel(png, *at(*xy)) == colour, f"{colour} at {xy} shows {pixel(png, *at(*xy))}")
    # The grey's dot lies on the white point and covers its cross.
    check(pixel(png, *at(*D65)) == "#808080", f"grey on the white shows {pixel(png, *at(*D65))}")
    again = folder / "primaries-again.svg"
    run(["--diagram", str(again), "--batch"], lines)
    check(again.read_bytes() == svg.read_bytes(), "two runs of one batch differ")

    # Beyond 10000 colours the grid: still well-formed, the same bytes on every run.
    many = b"".join(b"HSV RGB %d %d %d\n" % (h, s, 100) for h in range(0, 360, 3)
                    for s in range(0, 101, 1)) * 2
    big, big_again = folder / "grid.svg", folder / "grid-again.svg"
    run(["--diagram", str(big), "--batch"], many)
    run(["--diagram", str(big_again), "--batch"], many)
    well_formed(big)
    check("one per occupied cell" in big.read_text(), "24240 colours are not on the grid")
    check(big.read_bytes() == big_again.read_bytes(), "two runs of a large batch differ")


def check_unwritable(folder):
    """A path that cannot be written: status 2 before anything is converted."""
    (folder / "taken").mkdir()
    cases = [folder / "taken", folder / "missing" / "x.svg", folder / "orange.svg" / "x.svg"]
    if os.geteuid() != 0:  # root may write into any folder
        locked = folder / "locked"
        locked.mkdir(mode=0o555)
        cases.append(locked / "x.svg")
    for path in cases:
        result = run(["--diagram", str(path), "--batch"], b"RGB CMY 1 1 1\n")
        check(result.returncode == 2, f"{path}: status {result.returncode}")
        check(result.stdout == b"", f"{path}: converted before the path was checked")
        check(result.stderr.startswith(b"tintora-convert: cannot write "),
              f"{path}: {result.stderr}")


def no_core():
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


def check_interrupted(folder):
    """Ended by a signal while reading, any signal that ends a program: no file, no temporary
    file."""
    svg = folder / "interrupted.svg"
    for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1,
                   signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM, signal.SIGABRT,
                   signal.SIGXCPU, signal.SIGRTMIN + 2, signal.SIGRTMAX):
        process = subprocess.Popen([TOOL, "--diagram", str(svg), "--batch"], preexec_fn=no_core,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        process.stdin.write(b"RGB CMY 1 1 1\n")
        process.stdin.flush()
        process.stdout.readline()  # the header: the diagram's new file is made by now
        process.send_signal(number)
        process.wait(timeout=30)
        process.stdin.close()
        process.stdout.close()
        check(process.returncode == -number, f"ended by {number}: status {process.returncode}")
        check(not svg.exists(), "an interrupted run wrote the diagram")
        left = [p.name for p in folder.glob(".tintora-convert-*")]
        check(not left, f"ended by {number}: left {left}")


def ended_by(number, process, svg, what):
    """The tool ended by signal `number` as any program would: the old diagram kept, no
    temporary file left, nothing said."""
    try:
        process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        raise AssertionError(f"{what}: still running 60 s on")
    said = process.stderr.read() if process.stderr else b""
    check(process.returncode == -number,
          f"{what}: status {process.returncode}, not ended by {number}: {said!r}")
    check(said == b"", f"{what}: said {said!r}")
    check(svg.read_text() == "the old diagram", f"{what}: the old diagram changed")
    left = [p.name for p in svg.parent.glob(".tintora-convert-*")]
    check(not left, f"{what}: left {left}")


def check_signals_from_the_kernel(folder):
    """Signals that the kernel sends on its own (si_code SI_KERNEL, as no process can send
    one) end the tool as they end any other program: an interval timer started before the
    tool and kept across exec (SIGALRM, SIGVTALRM, SIGPROF), the soft CPU-time limit of
    ulimit -S -t (SIGXCPU). They are no faults of an instruction, which would come again."""
    svg = folder / "timed.svg"
    svg.write_text("the old diagram")
    lines = b"RGB Lab 10 200 30\nHSV RGB 120 50 50\n" * 4096

    def feed(process):
        """Lines without end, for as long as the tool reads them: time for the timers."""
        try:
            while True:
                process.stdin.write(lines)
        except (BrokenPipeError, ValueError, OSError):
            pass

    def drain(stream):
        while stream.read(1 << 20):
            pass

    def timer(which, seconds):
        def start():
            no_core()
            signal.setitimer(which, seconds)
        return start

    def cpu_limit():
        no_core()
        resource.setrlimit(resource.RLIMIT_CPU, (1, 4))  # a second of CPU time, then SIGXCPU

    for number, start in [(signal.SIGALRM, timer(signal.ITIMER_REAL, 1.5)),
                          (signal.SIGVTALRM, timer(signal.ITIMER_VIRTUAL, 0.2)),
                          (signal.SIGPROF, timer(signal.ITIMER_PROF, 0.2)),
                          (signal.SIGXCPU, cpu_limit)]:
        process = subprocess.Popen([TOOL, "--diagram", str(svg), "--batch"], preexec_fn=start,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        feeder = threading.Thread(target=feed, args=(process,))
        feeder.start()
        # The header: the diagram's new file is made by now.
        check(process.stdout.readline().startswith(b"source\t"), f"{number}: no header")
        drainer = threading.Thread(target=drain, args=(process.stdout,))
        drainer.start()
        try:
            ended_by(number, process, svg, f"signal {number} from the kernel")
        finally:
            feeder.join()
            drainer.join()
            try:
                process.stdin.close()  # flushes what the feeder left buffered, into a closed pipe
            except BrokenPipeError:
                pass
            process.stdout.close()
            process.stderr.close()


def check_terminal_signals(folder):
    """At a terminal: Ctrl+C, Ctrl+\\ and a hang-up, which the terminal sends (SI_KERNEL too),
    end the tool with the old diagram kept."""
    svg = folder / "terminal.svg"
    svg.write_text("the old diagram")

    def own_terminal():
        no_core()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)  # a session of its own, this its terminal

    for number, key in [(signal.SIGINT, b"\x03"), (signal.SIGQUIT, b"\x1c"),
                        (signal.SIGHUP, None)]:
        master, slave = pty.openpty()
        process = subprocess.Popen([TOOL, "--diagram", str(svg), "--batch"], stdin=slave,
                                   stdout=slave, stderr=subprocess.PIPE, start_new_session=True,
                                   preexec_fn=own_terminal)
        os.close(slave)
        try:
            header = b""
            while not header.endswith(b"\n"):  # the diagram's new file is made by now
                ready, _, _ = select.select([master], [], [], 30)
                check(ready, f"{number}: no header; so far {header!r}")
                header += os.read(master, 4096)
            if key is None:
                os.close(master)  # the terminal hangs up
                master = None
            else:
                os.write(master, key)
            ended_by(number, process, svg, f"signal {number} from the terminal")
        finally:
            if master is not None:
                os.close(master)
            process.stderr.close()


def batch_with(meanwhile, svg, command=(TOOL,), **kwargs):
    """`command --diagram svg --batch` on one line, with `meanwhile(process)` called once the tool
    has written its header (the diagram's new file is made by then) and before its input ends:
    the tool's status and what it said on standard error."""
    process = subprocess.Popen([*command, "--diagram", str(svg), "--batch"],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, **kwargs)
    try:
        process.stdin.write(b"RGB Lab 1 2 3\n")
        process.stdin.flush()
        header = process.stdout.readline()
        meanwhile(process)
        process.stdin.close()
        process.wait(timeout=60)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    said = process.stderr.read().decode()
    process.stdout.close()
    process.stderr.close()
    check(header.startswith(b"source\t"), f"no header: {said}")
    return process.returncode, said


def check_folder_renamed(folder):
    """The diagram's folder renamed while the batch runs: the diagram goes into the folder
    under its new name, or a run that fails leaves nothing there, whether it ends by a signal
    or fails to write the diagram (a file size limit)."""
    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))

    for how in ("end of input", "SIGTERM", "write failure"):
        before, after = folder / "pictures", folder / "renamed"
        before.mkdir()

        def meanwhile(process):
            before.rename(after)
            if how == "SIGTERM":
                process.send_signal(signal.SIGTERM)
        status, said = batch_with(meanwhile, before / "t.svg",
                                  preexec_fn=limit if how == "write failure" else None)
        left = sorted(p.name for p in after.iterdir())
        if how == "end of input":
            check(status == 0, f"{how}: status {status}: {said}")
            check(left == ["t.svg"], f"{how}: the renamed folder holds {left}")
            well_formed(after / "t.svg")
        else:
            expected = -signal.SIGTERM if how == "SIGTERM" else 2
            check(status == expected, f"{how}: status {status}: {said}")
            check(left == [], f"{how}: left {left}")
        check(not before.exists(), f"{how}: the old name came back")
        for name in left:
            (after / name).unlink()
        after.rmdir()


def check_standard_streams(folder):
    """The diagram never replaces the file that standard input, output or error is, whatever
    name it is given: nothing is converted, status 2, the file as it was."""
    colours = folder / "colours.txt"
    colours.write_bytes(b"RGB CMY 1 1 1\n")
    out, err = folder / "out.tsv", folder / "err.txt"
    for args, stream in [(["--diagram", colours, "--batch"], "in"),
                         (["--diagram", "/dev/stdin", "--batch"], "in"),
                         (["--diagram", "/proc/self/fd/0", "--batch", "-"], "in"),
                         (["--diagram", "/dev/stdout", "--batch", colours], "out"),
                         (["--diagram", out, "HEX", "Lab", "#ff8000"], "out"),
                         (["--diagram", "/dev/stderr", "RGB", "CMY", "1", "1", "1"], "err")]:
        out.write_bytes(b"old rows\n")
        err.write_bytes(b"old messages\n")
        with open(colours, "rb") as i, open(out, "ab") as o, open(err, "ab") as e:
            status = subprocess.run([TOOL, *map(str, args)], stdin=i, stdout=o, stderr=e,
                                    timeout=60).returncode
        check(status == 2, f"{args}: status {status}")
        check(colours.read_bytes() == b"RGB CMY 1 1 1\n", f"{args}: the input was replaced")
        check(out.read_bytes() == b"old rows\n", f"{args}: {out.read_bytes()[:80]}")
        said = err.read_bytes().decode()
        check(said.startswith("old messages\n") and "the diagram would replace the standard "
              in said and said.count("\n") == 2, f"{args}: {said[:200]}")


def check_sticky_folder(folder):
    """Another user's file in a sticky folder (as /tmp is) cannot be renamed over: refused
    before anything is converted, the file as it was. Needs root, to be the two users."""
    if os.geteuid() != 0:
        return
    folder.chmod(0o755)
    tool = folder / "tool"
    tool.write_bytes(Path(TOOL).read_bytes())
    tool.chmod(0o755)
    shared = folder / "shared"
    shared.mkdir()
    shared.chmod(0o1777)
    theirs = shared / "theirs.svg"
    theirs.write_text("their diagram")
    theirs.chmod(0o666)
    os.chown(theirs, 65533, 65533)
    result = subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                             str(tool), "--diagram", str(theirs), "--batch"],
                            input=b"RGB CMY 1 1 1\n", capture_output=True, timeout=60)
    check(result.returncode == 2, f"sticky folder: status {result.returncode}")
    check(result.stdout == b"", "sticky folder: converted before the rename was refused")
    check(result.stderr.endswith(b": Operation not permitted\n"), f"{result.stderr}")
    check(theirs.read_text() == "their diagram", "sticky folder: the file changed")
    check(sorted(p.name for p in shared.iterdir()) == ["theirs.svg"], "sticky folder: left over")


def check_protected_links(folder):
    """Where fs.protected_symlinks is 1, a link in a sticky world-writable folder is followed
    only as the kernel follows it (may_follow_link() in fs/namei.c): by the link's owner, or if
    the folder's owner owns the link; root is no exception. The tool is shown the setting
    through a file mounted over it in a mount namespace of its own (the kernel's own setting
    stays as it is). Needs root, to be the users and to mount."""
    if os.geteuid() != 0:
        return
    if subprocess.run(["unshare", "-m", "true"], capture_output=True).returncode != 0:
        print("protected links: no mount namespace here, not checked")
        return
    with open("/proc/sys/fs/protected_symlinks") as kernel_setting:
        kernel_protects = kernel_setting.read().strip() != "0"
    folder.chmod(0o755)
    tool = folder / "tool-for-links"
    tool.write_bytes(Path(TOOL).read_bytes())
    tool.chmod(0o755)
    settings = {value: folder / f"protected_symlinks={value}" for value in "01"}
    for value, path in settings.items():
        path.write_text(value + "\n")
        path.chmod(0o644)
    made = folder / "made"  # where the links lead: any user may make a file there
    made.mkdir()
    made.chmod(0o777)
    links = folder / "links"
    links.mkdir()

    owner, follower, third = 65532, 65534, 65533  # of the folder, running the tool, another
    cases = [  # (setting, folder's mode, link's owner, user running the tool)
        ("1", 0o1777, follower, follower),
        ("1", 0o1777, owner, follower),
        ("1", 0o1777, third, follower),
        ("1", 0o1777, third, 0),  # root
        ("1", 0o1777, third, owner),  # the folder's owner, not the link's
        ("1", 0o0777, third, follower),  # not sticky
        ("1", 0o1775, third, follower),  # not world-writable
        ("0", 0o1777, third, follower),
    ]
    for number, (setting, mode, link_owner, user) in enumerate(cases):
        what = (f"setting {setting}, folder {mode:o}, link of {link_owner}, "
                f"followed by {user}")
        os.chown(links, owner, owner)
        links.chmod(mode)
        link, target = links / f"link-{number}.svg", made / f"target-{number}.svg"
        link.symlink_to(target)
        os.lchown(link, link_owner, link_owner)
        # The kernel's rule, for the setting shown and for its own.
        refused = (mode & 0o1002 == 0o1002 and link_owner not in (user, owner)
                   and (setting == "1" or kernel_protects))
        script = ('mount --bind "$1" /proc/sys/fs/protected_symlinks && exec setpriv '
                  '--reuid="$2" --regid="$2" --clear-groups "$3" --diagram "$4" --batch')
        result = subprocess.run(["unshare", "-m", "sh", "-c", script, "sh", settings[setting],
                                 str(user), str(tool), str(link)],
                                input=b"RGB CMY 1 1 1\n", capture_output=True, timeout=60)
        if refused:
            check(result.returncode == 2 and result.stdout == b"",
                  f"{what}: status {result.returncode}, {result.stdout[:80]!r}")
            check(result.stderr.endswith(b": Permission denied\n"), f"{what}: {result.stderr}")
            check(not target.exists(), f"{what}: written through the link")
        else:
            check(result.returncode == 0, f"{what}: status {result.returncode}: {result.stderr}")
            check(target.read_bytes().startswith(b"<?xml"), f"{what}: no diagram")
        check(link.is_symlink(), f"{what}: the link is gone")
        left = sorted(p.name for p in made.iterdir() if p.name.startswith(".tintora"))
        check(not left, f"{what}: left {left}")


def as_user(folder, uid):
    """The command line that runs the tool as user `uid` (a copy of it that the user can run), or
    as the user running the test where that is no root."""
    if os.geteuid() != 0:
        return [TOOL]
    folder.chmod(0o755)
    tool = folder / "tool-for-others"
    if not tool.exists():
        tool.write_bytes(Path(TOOL).read_bytes())
        tool.chmod(0o755)
    return ["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups", str(tool)]


def check_out_of_reach(folder):
    """Nobody else can name, replace or take first the diagram's temporary file: it has no name
    while the batch runs, and its name for the rename is the kernel's random bits. Files at the
    names another user could guess for the tool's process ID, made before it starts, change
    nothing; and a file or link put in place of every temporary name seen while the batch runs
    never becomes FILE."""
    work = folder / "out-of-reach"
    work.mkdir()
    svg = work / "d.svg"
    planted = work / "planted.svg"
    planted.write_text("<planted/>")

    # The names for the next process ID, taken before the tool runs under it.
    ready, go = os.pipe()
    process = subprocess.Popen(["sh", "-c", f'read _ <&{ready}; exec "$@"', "sh", TOOL,
                                "--diagram", str(svg), "HEX", "Lab", "#ff8000"],
                               pass_fds=(ready,), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    os.close(ready)
    guessed = [work / f".tintora-convert-{process.pid}-{n}.tmp" for n in range(100)]
    for path in guessed:
        path.write_text("<planted/>")
    os.write(go, b"go\n")
    os.close(go)
    out, err = process.communicate(timeout=60)
    check(process.returncode == 0, f"names taken first: status {process.returncode}: {err!r}")
    well_formed(svg)
    check(all(path.read_text() == "<planted/>" for path in guessed), "a planted file changed")
    for path in guessed:
        path.unlink()

    # A file or a link in place of every temporary name that shows while the batch runs.
    for kind in ("file", "link"):
        svg.write_text("the old diagram")
        found = []

        def plant(_):
            found.extend(p for p in work.iterdir() if p.name.startswith(".tintora-convert-"))
            for temp in found:
                side = work / "side"
                if kind == "file":
                    side.write_text("<planted/>")
                else:
                    side.symlink_to(planted)
                side.rename(temp)
        status, said = batch_with(plant, svg)
        check(status == 0, f"{kind} planted: status {status}: {said}")
        check(not svg.is_symlink(), f"{kind} planted: FILE is a link")
        check(svg.read_text().startswith("<?xml"), f"{kind} planted: FILE holds "
              f"{svg.read_text()[:40]!r}")
        well_formed(svg)
        check(found == [], f"{kind} planted: temporary names while the batch ran: {found}")
        for temp in found:
            temp.unlink()
    check(planted.read_text() == "<planted/>", "the planted file changed")
    check(sorted(p.name for p in work.iterdir()) == ["d.svg", "planted.svg"],
          f"left: {sorted(p.name for p in work.iterdir())}")


def check_folder_locked_while_running(folder):
    """An ordinary user's folder made unwritable (0555) or unsearchable (0) while the batch runs:
    status 2, saying why, the old FILE as it was and no temporary file left (root ignores
    folder permissions, so the tool runs as nobody where the test runs as root)."""
    user = 65534
    command = as_user(folder, user)
    work = folder / "locked-while-running"
    work.mkdir()
    svg = work / "d.svg"
    for mode in (0o555, 0o000):
        work.chmod(0o755)
        svg.write_text("the old diagram")
        if os.geteuid() == 0:
            os.chown(work, user, user)
            os.chown(svg, user, user)
        try:
            status, said = batch_with(lambda _: work.chmod(mode), svg, command)
        finally:
            work.chmod(0o755)
        what = f"folder {mode:o} while running"
        check(status == 2, f"{what}: status {status}: {said}")
        check(said == f'tintora-convert: cannot write "{svg}": Permission denied\n',
              f"{what}: said {said!r}")
        check(svg.read_text() == "the old diagram", f"{what}: the old diagram changed")
        left = sorted(p.name for p in work.iterdir())
        check(left == ["d.svg"], f"{what}: left {left}")


def check_write_failure(folder):
    """The diagram does not fit (a file size limit): status 2, the old file kept whole."""
    svg = folder / "limited.svg"
    svg.write_text("the old diagram")

    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
    result = run(["--diagram", str(svg), "--batch"], b"RGB CMY 1 1 1\n", preexec_fn=limit)
    check(result.returncode == 2, f"write failure: status {result.returncode}")
    check(result.stderr.decode().endswith(": File too large\n"), f"{result.stderr}")
    check(svg.read_text() == "the old diagram", "a failed write changed the old file")


def main():
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        check_one_colour(folder)
        check_batch(folder)
        check_unwritable(folder)
        check_interrupted(folder)
        check_signals_from_the_kernel(folder)
        check_terminal_signals(folder)
        check_folder_renamed(folder)
        check_write_failure(folder)
        check_standard_streams(folder)
        check_sticky_folder(folder)
        check_protected_links(folder)
        check_out_of_reach(folder)
        check_folder_locked_while_running(folder)
        expected = {"orange.svg", "orange.png", "orange-again.svg", "primaries.svg",
                    "primaries.png", "primaries-again.svg", "grid.svg", "grid-again.svg",
                    "taken", "locked", "limited.svg", "timed.svg", "terminal.svg", "colours.txt",
                    "out.tsv", "err.txt", "tool", "shared", "tool-for-links", "made", "links",
                    "protected_symlinks=0", "protected_symlinks=1", "out-of-reach",
                    "tool-for-others", "locked-while-running"}
        left = {p.name for p in folder.iterdir()} - expected
        check(not left, f"left behind: {sorted(left)}")
    print("diagram: all checks passed")


if __name__ == "__main__":
    main()
