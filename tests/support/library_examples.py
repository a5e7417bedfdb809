"""The Tintora library as another program uses it, for the tests of an installed library (a
`cmake --install` tree, or the Debian packages): the examples built four ways, their output held
against tintora-convert's, and the symbols the libraries define held to namespace tintora.

    builds = build_examples(examples, folder, cxx, prefix)   # {name: folder with the programs}
    compare_with_tool(builds, tool)
    check_symbols(libdir)
    check_standard(folder, cxx, builds)    # a program for C++17 meets the header's one error
    check_run_path(examples, folder, cxx, builds, prefix)  # found with no LD_LIBRARY_PATH
"""

import itertools
import os
import re
import subprocess
from pathlib import Path

SYSTEMS = ["RGB", "CMY", "XYZ", "Yxy", "L*a*b*", "L*u*v*", "HSV", "LCh(ab)", "LCh(uv)"]
# In range for every system; black, a grey, out of the sRGB gamut, on a bound.
VALUES = [("0", "0", "0"), ("50", "50", "50"), ("12.5", "99.75", "3"), ("100", "0", "0"),
          ("95.047", "-20", "33.3")]
SPELLINGS = [("lab", "luv"), ("5", "7"), ("Luv", "hsv")]
PALETTE = ["#ff8000", "66cc66", "#06c", "000", "#FFFFFF", "#0b5394", "7f7f7f", "#ff0000",
           "00ffff"]


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def run(command, **kwargs):
    result = subprocess.run([str(c) for c in command], capture_output=True, text=True,
                            timeout=600, **kwargs)
    check(result.returncode == 0,
          f"{' '.join(map(str, command))}: status {result.returncode}\n{result.stdout}"
          f"{result.stderr}")
    return result.stdout


def needed_libraries(program):
    dynamic = run(["readelf", "--dynamic", program])
    return re.findall(r"\(NEEDED\).*\[(.*)\]", dynamic)


# What build_examples gives beside the builds: the environment the programs run in, and
# pkg-config's libdir, --cflags and --libs.
NOT_BUILDS = ("env", "libdir", "cflags", "libs")


def build_examples(examples, folder, cxx, prefix=None):
    """convert_colour and palette built with CMake's find_package and with pkg-config, each
    against the shared and the static library: {"cmake shared": folder, ...}."""
    folder = Path(folder)
    env = dict(os.environ)
    cmake_prefix = []
    if prefix is not None:
        pc_files = list(Path(prefix).rglob("tintora.pc"))
        check(len(pc_files) == 1, f"pkg-config files: {pc_files}")
        env["PKG_CONFIG_PATH"] = str(pc_files[0].parent)
        cmake_prefix = [f"-DCMAKE_PREFIX_PATH={prefix}"]
    builds = {}
    for linking, static in (("shared", "OFF"), ("static", "ON")):
        build = folder / f"cmake-{linking}"
        run(["cmake", "-S", examples, "-B", build, "-G", "Ninja", *cmake_prefix,
             f"-DCMAKE_CXX_COMPILER={cxx}", f"-DTINTORA_STATIC={static}"])
        run(["cmake", "--build", build])
        builds[f"cmake {linking}"] = build

    # pkg-config: the shared library by default; --static gives what a static link needs, and
    # -Wl,-Bstatic takes libtintora.a for -ltintora. The standard comes with --cflags: no -std
    # here, so that GCC's own default (C++17) would fail the build without it.
    cflags = run(["pkg-config", "--cflags", "tintora"], env=env).split()
    shared_libs = run(["pkg-config", "--libs", "tintora"], env=env).split()
    static_libs = run(["pkg-config", "--libs", "--static", "tintora"], env=env).split()
    libdir = run(["pkg-config", "--variable=libdir", "tintora"], env=env).strip()
    if prefix is not None:
        # A program linked with pkg-config's flags alone finds a library outside the system's
        # folders as any other: through LD_LIBRARY_PATH.
        env["LD_LIBRARY_PATH"] = libdir
    for linking, libs in (("shared", shared_libs),
                          ("static", ["-Wl,-Bstatic", *static_libs, "-Wl,-Bdynamic"])):
        build = folder / f"pkg-config-{linking}"
        build.mkdir()
        for program in ("convert_colour", "palette"):
            run([cxx, *cflags, Path(examples) / f"{program}.cpp", *libs, "-o", build / program])
        builds[f"pkg-config {linking}"] = build

    for name, build in builds.items():
        for program in ("convert_colour", "palette"):
            needed = needed_libraries(build / program)
            if name.endswith("shared"):
                check("libtintora.so.1" in needed, f"{name} {program} needs {needed}")
            else:
                check(not any(n.startswith("libtintora") for n in needed),
                      f"{name} {program} needs {needed}")
    builds["env"] = env
    builds["libdir"] = libdir
    builds["cflags"] = cflags
    builds["libs"] = shared_libs
    return builds


def check_standard(folder, cxx, builds):
    """A program built for C++17 against the header meets one error, the header's own, which says
    what the header needs, and nothing else of the header fails; the same program, built with
    pkg-config's flags alone, compiles."""
    source = Path(folder) / "standard.cpp"
    source.write_text("#include <tintora/tintora.hpp>\nint main() {}\n")
    env = builds["env"]
    # -std=c++17 after pkg-config's flags, whose -std=c++20 it overrides.
    for standard in ("-std=c++17", "-std=gnu++14"):
        result = subprocess.run([str(cxx), *builds["cflags"], standard, "-fsyntax-only",
                                 str(source)], capture_output=True, text=True, timeout=120,
                                env=env)
        errors = [line for line in result.stderr.splitlines() if ": error: " in line]
        check(result.returncode != 0 and len(errors) == 1 and
              "tintora/tintora.hpp needs C++20 or later" in errors[0],
              f"{standard}: status {result.returncode}, errors:\n{result.stderr}")
    run([cxx, *builds["cflags"], "-fsyntax-only", source], env=env)


def check_run_path(examples, folder, cxx, builds, prefix):
    """Where the library lies outside the system's folders (prefix), a program finds it with no
    LD_LIBRARY_PATH when built as docs/library.md advises: the pkg-config build with a run-path
    to pkg-config's libdir, and the examples built and installed by CMake, which keep the path to
    the library in their run-path. The loader's choice is read off ldd, so that a copy of the library
    in the system's folders cannot stand in for the prefix's unnoticed."""
    if prefix is None:
        return
    folder = Path(folder)
    env = {k: v for k, v in builds["env"].items() if k != "LD_LIBRARY_PATH"}
    libdir = Path(builds["libdir"])
    build = folder / "pkg-config-run-path"
    build.mkdir()
    run([cxx, *builds["cflags"], Path(examples) / "palette.cpp", *builds["libs"],
         f"-Wl,-rpath,{libdir}", "-o", build / "palette"], env=env)
    installed = folder / "examples-installed"
    run(["cmake", "--install", builds["cmake shared"], "--prefix", installed])
    for program in (build / "palette", builds["cmake shared"] / "palette",
                    installed / "bin/palette", installed / "bin/convert_colour"):
        loaded = re.findall(r"libtintora\.so\.1 => (\S+)", run(["ldd", program], env=env))
        check(loaded == [str(libdir / "libtintora.so.1")],
              f"{program} loads libtintora.so.1 from {loaded}, not from {libdir}")
        # An empty or relative entry would make the loader search the working folder.
        paths = re.findall(r"\(RUNPATH\)\s+Library runpath: \[(.*)\]",
                           run(["readelf", "--dynamic", program]))
        check(paths and all(entry.startswith("/") for entry in paths[0].split(":")),
              f"{program} has the run-path {paths}")
    got = run([installed / "bin/palette", "#ff8000", "66cc66"], env=env)
    check(got.startswith("#ff8000  L*a*b* 67.05 42.82 74.02  CIEDE2000 to the next 53.5622"), got)


def compare_with_tool(builds, tool):
    """Every build's programs show what tintora-convert shows: convert_colour one colour as the
    tool prints it, palette the tool's L*a*b* and CIEDE2000 of each pair of neighbours."""
    env = builds["env"]
    programs = {name: build for name, build in builds.items() if name not in NOT_BUILDS}
    cases = [(s, t, *v) for s, t in itertools.product(SYSTEMS, SYSTEMS) for v in VALUES]
    cases += [(s, t, "50", "10", "20") for s, t in SPELLINGS]
    compared = 0
    for case in cases:
        expected = subprocess.run([str(tool), *case], capture_output=True, text=True, timeout=60)
        if expected.returncode != 0:
            continue  # out of range for this source: the example refuses it as well
        for name, build in programs.items():
            got = run([build / "convert_colour", *case], env=env)
            check(got == expected.stdout,
                  f"{name} convert_colour {' '.join(case)}:\n{got}\ntintora-convert:\n"
                  f"{expected.stdout}")
        compared += 1
    check(compared > 150, f"only {compared} colours were in range")

    pairs = "".join(f"HEX {a} HEX {b}\n" for a, b in zip(PALETTE, PALETTE[1:]))
    rows = run([tool, "--difference", "--batch"], input=pairs).splitlines()[1:]
    expected = []
    for i, colour in enumerate(PALETTE):
        row = rows[min(i, len(rows) - 1)].split("\t")
        lab = row[0:3] if i < len(rows) else row[3:6]
        hex_text = "#" + "".join(c * (2 if len(colour.lstrip("#")) == 3 else 1)
                                 for c in colour.lstrip("#")).lower()
        line = f"{hex_text}  L*a*b* {' '.join(lab)}"
        if i < len(rows):
            line += f"  CIEDE2000 to the next {row[8]}"
        expected.append(line)
    for name, build in programs.items():
        got = run([build / "palette", *PALETTE], env=env).splitlines()
        check(got == expected, f"{name} palette:\n" + "\n".join(got) + "\ntintora-convert:\n" +
              "\n".join(expected))
    return compared


# What a toolchain puts into any library besides the code's own names.
TOOLCHAIN = re.compile(r"\.L.*|DW\.ref\..*|_GLOBAL__sub_I_.*|_init|_fini|_DYNAMIC|"
                       r"_GLOBAL_OFFSET_TABLE_|__TMC_END__|__dso_handle|__FRAME_END__|"
                       r"__GNU_EH_FRAME_HDR|completed\.\d+|(de)?register_tm_clones|frame_dummy|"
                       r"__do_global_dtors_aux(_fini_array_entry)?|__frame_dummy_init_array_entry|"
                       r"TINTORA_\d+")  # the version node of the shared library's names
# Names of the code: the library's own, and the standard library's templates made for it.
OWN = re.compile(r"((typeinfo|typeinfo name|vtable|guard variable) for )?(tintora|std)::.*")


def check_symbols(libdir):
    """Every symbol that libtintora.a and libtintora.so.1 define lies in namespace tintora, but
    the standard library's template instantiations and what the toolchain adds; the shared
    library exports the public names of tintora::v1 alone. Returns what nm listed."""
    libdir = Path(libdir)
    report = {}
    for library in ("libtintora.a", "libtintora.so.1"):
        # A stripped shared library (as packaged) has only its dynamic symbols left.
        table = subprocess.run(["readelf", "--section-headers", str(libdir / library)],
                               capture_output=True, text=True).stdout
        dynamic = [] if ".symtab" in table else ["-D"]
        listing = run(["nm", "-C", *dynamic, "--defined-only", libdir / library])
        symbols = [line.split(" ", 2)[2] for line in listing.splitlines()
                   if re.match(r"[0-9a-f]+ \w ", line)]
        check(symbols, f"nm found no symbols in {library}")
        outside = sorted({s for s in symbols if not OWN.fullmatch(s) and not TOOLCHAIN.fullmatch(s)})
        check(not outside, f"{library} defines names outside namespace tintora:\n" +
              "\n".join(outside))
        own = [s for s in symbols if s.startswith("tintora::")]
        report[library] = (len(symbols), len(own))
    exported = run(["nm", "-C", "-D", "--defined-only", libdir / "libtintora.so.1"])
    functions = [line.split(" ", 2)[2] for line in exported.splitlines()
                 if re.match(r"[0-9a-f]+ [TW] ", line)]
    wrong = [f for f in functions if not f.startswith("tintora::v1::")]
    check(not wrong, "libtintora.so.1 exports more than the public names:\n" + "\n".join(wrong))
    report["exported functions"] = len(functions)
    return report
