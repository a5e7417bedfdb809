"""The Python module tintora: its results against tintora-convert's and scikit-image's, the shapes
of arrays it takes and gives, its errors, its threads and the GIL."""

import random
import threading
import time

import numpy
import pytest

import tintora

SYSTEMS = ["RGB", "CMY", "XYZ", "Yxy", "Lab", "Luv", "HSV", "LCh", "LChuv"]
BOUNDS = {"RGB": [(0, 255)] * 3, "CMY": [(0, 255)] * 3, "XYZ": [(0, 100)] * 3,
          "Yxy": [(0, 100)] * 3, "Lab": [(0, 100), (-128, 127), (-128, 127)],
          "Luv": [(0, 100), (-100, 100), (-100, 100)], "HSV": [(0, 360), (0, 100), (0, 100)],
          "LCh": [(0, 100), (0, 200), (0, 360)], "LChuv": [(0, 100), (0, 200), (0, 360)]}


def shown(value, decimals):
    """A value as the programs show it: correctly rounded, -0.00, nan, inf."""
    if numpy.isnan(value):
        return "nan"
    return f"{value:.{decimals}f}"


def random_value(rng, low, high):
    kind = rng.randrange(10)
    if kind < 5:
        return rng.uniform(low, high)  # in range, every digit of a double
    if kind < 7:
        return float(rng.randint(int(low), int(high)))
    if kind < 9:
        return rng.uniform(low - (high - low), high + (high - low))
    return rng.choice([0.0, -0.0, 1e-300, -1e-300, 1e300, 1e-320, high, low])


def test_every_pair_as_tintora_convert_shows_it(tool):
    """100,000 random colours over the 81 pairs of systems, in range and far out of it, through
    the module and through `tintora-convert --unchecked --batch`: the target values, sample colour,
    dominant wavelength and purity the tool shows are the module's values shown the same way."""
    rng = random.Random(27)
    per_pair = 100_000 // (len(SYSTEMS) ** 2) + 1
    lines = []
    expected = []
    for source in SYSTEMS:
        values = numpy.array([[random_value(rng, *BOUNDS[source][i]) for i in range(3)]
                              for _ in range(per_pair * len(SYSTEMS))])
        for n, target in enumerate(SYSTEMS):
            part = values[n * per_pair:(n + 1) * per_pair]
            converted = tintora.convert(part, source, target)
            hexes = tintora.hex(part, source)
            wavelength, purity = tintora.dominant_wavelength(part, source)
            for v, c, h, w, p in zip(part, converted, hexes, wavelength, purity):
                # repr is the shortest text that reads back as the same double.
                lines.append(f"{source} {target} {v[0]!r} {v[1]!r} {v[2]!r}")
                expected.append([shown(x, 2) for x in c] + [h, shown(w, 1), shown(p, 4)])
    run = tool("--unchecked", "--batch", text="\n".join(lines) + "\n")
    assert run.returncode == 0, run.stderr
    rows = run.stdout.splitlines()[1:]
    assert len(rows) == len(expected)
    for line, row, want in zip(lines, rows, expected):
        cells = row.split("\t")
        assert cells[5:8] + cells[10:13] == want, line


def test_in_range_is_the_tools_range_test(tool):
    rng = random.Random(28)
    lines = []
    values = {}
    for source in SYSTEMS:
        values[source] = numpy.array([[random_value(rng, *BOUNDS[source][i]) for i in range(3)]
                                      for _ in range(500)])
        lines += [f"{source} RGB {v[0]!r} {v[1]!r} {v[2]!r}" for v in values[source]]
    run = tool("--batch", text="\n".join(lines) + "\n")
    refused = {int(line.split(":")[1].split()[1]) - 1 for line in run.stderr.splitlines()}
    passes = numpy.concatenate([tintora.in_range(values[s], s) for s in SYSTEMS])
    assert {i for i, ok in enumerate(passes) if not ok} == refused
    assert 0 < len(refused) < len(lines)


def test_the_white_and_orange():
    assert tintora.convert([255, 128, 0], "RGB", "HSV")[0] == pytest.approx(30.11764705882353)
    assert tintora.hex([30, 100, 100], "HSV") == "#ff7f00"
    assert f"{tintora.dominant_wavelength([30, 100, 100], 'HSV')[0]:.1f}" == "590.9"
    # The programs' own inverse converters bring the white back a little off (docs/how-it-computes.md says why).
    rgb = tintora.convert([100, 0, 0], "Lab", "RGB")
    assert [f"{v:.2f}" for v in rgb] == ["255.00", "254.99", "254.95"]
    assert tintora.hex([100, 0, 0], "Lab") == "#fffefe"


# --- Against scikit-image -----------------------------------------------------------------------

skimage_color = pytest.importorskip("skimage.color")


def test_rgb2lab_within_its_rounder_constants():
    """scikit-image's rgb2lab takes RGB 0 to 1 and the D65 white as XYZ (0.95047, 1, 1.08883),
    with the rounded sRGB matrix of IEC 61966-2-1 and the piecewise L*a*b* constants 0.008856 and
    7.787; Tintora takes RGB 0 to 255 and derives the matrix and the white from the primaries
    with the exact CIE ratios. The two differ by less than 0.02 in L*, a*, b*."""
    rng = numpy.random.default_rng(29)
    rgb = rng.random((100_000, 3))
    ours = tintora.convert(rgb * 255, "RGB", "Lab")
    theirs = skimage_color.rgb2lab(rgb)
    assert numpy.abs(ours - theirs).max() < 0.02
    assert numpy.abs(ours - theirs).max() > 1e-4  # the conventions do differ


def random_lab(rng, n):
    return numpy.column_stack([rng.uniform(0, 100, n), rng.uniform(-128, 127, n),
                               rng.uniform(-128, 127, n)])


@pytest.mark.parametrize("method, theirs", [("cie76", "deltaE_cie76"),
                                            ("cie94", "deltaE_ciede94"),
                                            ("ciede2000", "deltaE_ciede2000")])
def test_differences_as_scikit_image_computes_them(method, theirs):
    """The same formulas, with the same weights (CIE94: graphic arts, kH = kC = 1, K1 = 0.045,
    K2 = 0.015, the first colour the reference): the same to a few ulps on random colours."""
    rng = numpy.random.default_rng(30)
    a, b = random_lab(rng, 100_000), random_lab(rng, 100_000)
    ours = tintora.delta_e(a, b, method)
    reference = getattr(skimage_color, theirs)(a, b)
    assert numpy.abs(ours - reference).max() < 1e-9


def test_ciede2000_of_opposite_hues():
    """Where the conventions differ: two colours whose a*, b* are exactly opposite have hues
    exactly 180 degrees apart, the short way round (Sharma, Wu and Dalal's pair 10, 7.1792).
    scikit-image computes the hues as rounded and takes the long way here (7.2195)."""
    a = numpy.array([50, 2.49, -0.001])
    b = numpy.array([50, -2.49, 0.001])
    assert f"{tintora.delta_e(a, b):.4f}" == "7.1792"
    assert f"{tintora.delta_e(b, a):.4f}" == "7.1792"
    assert f"{skimage_color.deltaE_ciede2000(a, b):.4f}" == "7.2195"


# --- Shapes ---------------------------------------------------------------------------------------

def test_shapes_orders_and_views():
    rng = numpy.random.default_rng(31)
    image = rng.uniform(0, 255, (40, 50, 3))
    flat = tintora.convert(image.reshape(-1, 3), "RGB", "Luv")
    converted = tintora.convert(image, "RGB", "Luv")
    assert converted.shape == (40, 50, 3) and converted.dtype == numpy.float64
    assert numpy.array_equal(converted.reshape(-1, 3), flat)
    fortran = numpy.asfortranarray(image)
    assert numpy.array_equal(tintora.convert(fortran, "RGB", "Luv"), converted)
    view = image[::3, 1::2]  # strided
    assert numpy.array_equal(tintora.convert(view, "RGB", "Luv"), converted[::3, 1::2])
    assert numpy.array_equal(tintora.convert(image.astype(numpy.float32), "RGB", "Luv"),
                             tintora.convert(image.astype(numpy.float32).astype(float), "RGB", "Luv"))
    integers = rng.integers(0, 256, (7, 3))
    assert numpy.array_equal(tintora.convert(integers, "RGB", "Lab"),
                             tintora.convert(integers.astype(float), "RGB", "Lab"))
    assert numpy.array_equal(tintora.convert(integers.tolist(), "RGB", "Lab"),
                             tintora.convert(integers, "RGB", "Lab"))
    one = tintora.convert(image[0, 0], "RGB", "Luv")
    assert one.shape == (3,) and numpy.array_equal(one, converted[0, 0])
    empty = tintora.convert(numpy.empty((0, 3)), "RGB", "Lab")
    assert empty.shape == (0, 3)
    assert tintora.in_range(numpy.empty((0, 4, 3)), "RGB").shape == (0, 4)
    assert tintora.in_range(image, "RGB").shape == (40, 50)
    assert tintora.in_range([1, 2, 3], "RGB") == True  # noqa: E712 (a numpy bool)
    wavelength, purity = tintora.dominant_wavelength(image, "RGB")
    assert wavelength.shape == purity.shape == (40, 50)
    assert tintora.sample(image, "RGB").shape == (40, 50, 3)
    assert tintora.sample(image, "RGB").dtype == numpy.uint8
    assert tintora.hex(image, "RGB").shape == (40, 50)
    assert tintora.delta_e(image, image[0, 0]).shape == (40, 50)
    assert tintora.delta_e(image[:, :1], image[:1, :]).shape == (40, 50)
    assert tintora.delta_e(numpy.empty((0, 3)), [1, 2, 3]).shape == (0,)


def test_systems_by_any_name_or_member():
    colour = [12.5, 99.75, 3]
    by_member = tintora.convert(colour, tintora.System.LCH_AB, tintora.System.YXY)
    for source in ["LCh", "lch(ab)", "LChab", "8"]:
        for target in ["Yxy", "YXY", "4"]:
            assert numpy.array_equal(tintora.convert(colour, source, target), by_member)
    assert int(tintora.System.LUV) == 6


def test_sample_hex_and_parse_hex_agree():
    rng = numpy.random.default_rng(32)
    colours = rng.uniform(-50, 300, (1000, 3))
    samples = tintora.sample(colours, "RGB")
    hexes = tintora.hex(colours, "RGB")
    assert numpy.array_equal(tintora.parse_hex(hexes), samples)
    assert numpy.array_equal(tintora.parse_hex(list(hexes)), samples)
    assert tintora.parse_hex("#f80").tolist() == [255, 136, 0]
    assert tintora.parse_hex(["ff8000", "ABCDEF"]).tolist() == [[255, 128, 0], [171, 205, 239]]
    assert tintora.parse_hex([["000"], ["#fff"]]).shape == (2, 1, 3)


def test_nan_passes_through():
    nan = float("nan")
    assert numpy.isnan(tintora.convert([nan, 1, 2], "Lab", "XYZ")).all()
    assert numpy.isnan(tintora.delta_e([nan, 0, 0], [50, 0, 0]))
    assert not tintora.in_range([nan, 0, 0], "RGB")
    assert numpy.isnan(tintora.dominant_wavelength([nan, 0, 0], "XYZ")[0])


# --- Errors ---------------------------------------------------------------------------------------

@pytest.mark.parametrize("call, error, words", [
    (lambda: tintora.convert([1, 2, 3], "HSL", "Lab"), ValueError, "source: unknown colour system 'HSL'"),
    (lambda: tintora.convert([1, 2, 3], "RGB", "10"), ValueError, "target: unknown colour system"),
    (lambda: tintora.convert([1, 2, 3], "RGB", 5), TypeError, "target: a colour system is a name"),
    (lambda: tintora.convert([1, 2, 3, 4], "RGB", "Lab"), ValueError, "values: the last axis must have length 3"),
    (lambda: tintora.convert(numpy.zeros((3, 2)), "RGB", "Lab"), ValueError, "(3, 2)"),
    (lambda: tintora.convert(5.0, "RGB", "Lab"), ValueError, "values: a single number"),
    (lambda: tintora.convert(["a", "b", "c"], "RGB", "Lab"), ValueError, "values: not an array of numbers"),
    (lambda: tintora.in_range([1, 2], "RGB"), ValueError, "values: the last axis"),
    (lambda: tintora.delta_e(numpy.zeros((4, 3)), numpy.zeros((5, 3))), ValueError, "do not broadcast"),
    (lambda: tintora.delta_e([1, 2, 3], [1, 2]), ValueError, "b: the last axis"),
    (lambda: tintora.delta_e([1, 2, 3], [1, 2, 3], "cie2000"), ValueError, "method: 'cie2000' is none of"),
    (lambda: tintora.convert([1, 2, 3], "RGB", "Lab", threads=0), ValueError, "threads: at least 1"),
    (lambda: tintora.convert([1, 2, 3], "RGB", "Lab", threads=1.5), TypeError, "threads:"),
    (lambda: tintora.parse_hex("#ff80"), ValueError, "texts: not a hex colour"),
    (lambda: tintora.parse_hex(["#fff", 7]), TypeError, "texts: a hex colour is a str"),
    (lambda: tintora.hex([1, 2, 3], "HEX"), ValueError, "system: unknown colour system 'HEX'"),
])
def test_errors_name_the_argument(call, error, words, capfd):
    with pytest.raises(error) as raised:
        call()
    assert words in str(raised.value)
    assert capfd.readouterr() == ("", "")  # nothing is ever printed


# --- Threads and the GIL -------------------------------------------------------------------------

def test_threads_give_the_same_bytes():
    rng = numpy.random.default_rng(33)
    colours = rng.uniform(-20, 280, (300_001, 3))
    one = tintora.convert(colours, "RGB", "LChuv", threads=1)
    for threads in (2, 3, 8, None):
        assert tintora.convert(colours, "RGB", "LChuv", threads=threads).tobytes() == one.tobytes()
    a, b = random_lab(rng, 300_001), random_lab(rng, 1)
    one = tintora.delta_e(a, b, threads=1)
    assert tintora.delta_e(a, b, threads=4).tobytes() == one.tobytes()
    wavelength = tintora.dominant_wavelength(colours[:50_000], "RGB", threads=1)[0]
    assert tintora.dominant_wavelength(colours[:50_000], "RGB", threads=3)[0].tobytes() == \
        wavelength.tobytes()


def test_the_gil_is_released_while_converting():
    """A Python thread counts while a large conversion runs on one thread. The count is read just
    before the call and just after it, both times with the GIL held: had the conversion held it
    throughout, the count could not have moved in between."""
    colours = numpy.random.default_rng(34).uniform(0, 255, (4_000_000, 3))
    count = [0]
    done = threading.Event()

    def counter():
        while not done.is_set():
            count[0] += 1

    thread = threading.Thread(target=counter)
    thread.start()
    try:
        while count[0] == 0:
            time.sleep(0.001)
        before = count[0]
        tintora.convert(colours, "RGB", "Lab", threads=1)
        after = count[0]
    finally:
        done.set()
        thread.join()
    assert after - before > 1000


def test_the_docstrings_examples():
    import doctest
    assert doctest.testmod(tintora).failed == 0
