"""Tintora's exact colour conversions over numpy arrays.

The conversions of the desktop program Tintora and its tool tintora-convert between RGB, CMY,
XYZ, Yxy, L*a*b*, L*u*v*, HSV and the LCh forms under the D65 white, bit for bit as the tool
computes them; the CIE dominant wavelength and purity; the sample colour and its hex text; and
the CIE76, CIE94 and CIEDE2000 colour differences. Every call takes array-likes whose last axis
holds a colour's three values, of any shape, order and numeric type, and works with the GIL
released:

    >>> import tintora
    >>> tintora.convert([255, 128, 0], "RGB", "HSV")
    array([ 30.11764706, 100.        , 100.        ])
    >>> float(tintora.delta_e([50, 2.6772, -79.7751], [50, 0, -82.7485]))
    2.0424596801565604

A system is named as tintora-convert names it ("RGB", "Lab" or "L*a*b*", "LCh", "5", any letter
case) or given as a member of System. Nothing is printed; a bad argument raises ValueError (or
TypeError for a wrong kind of thing) naming the argument. The functions are plain Python functions,
so that Dask and multiprocessing can send them to other processes.
"""

from . import _tintora
from ._tintora import System, __version__

__all__ = [
    "System",
    "__version__",
    "convert",
    "delta_e",
    "dominant_wavelength",
    "hex",
    "in_range",
    "parse_hex",
    "sample",
]


def convert(values, source, target, *, threads=None):
    """Converts colours from one system into another.

    values: an array-like whose last axis has length 3 (one colour's three values in the source
        system's units: RGB and CMY 0 to 255, XYZ with the white's Y at 100, Yxy with x and y
        times 100, HSV in degrees and percent).
    source, target: a system name or a System.
    threads: how many threads share the work; by default one for each processor from 100,000
        colours on, one below.

    Returns a float64 array of the same shape: for each colour what `tintora-convert --unchecked`
    computes, bit for bit (no range test; nan passes through).
    """
    return _tintora.convert(values, source, target, threads=threads)


def in_range(values, system):
    """The programs' range test, for each colour: a bool array of the shape of `values` without
    its last axis (each value within its system's bounds, bounds included; nan fails)."""
    return _tintora.in_range(values, system)


def delta_e(a, b, method="ciede2000", *, threads=None):
    """How far apart the L*a*b* colours of `a` and `b` are.

    a, b: array-likes of L*a*b* colours (last axis 3) that broadcast against each other as numpy
        broadcasts.
    method: "cie76", "cie94" (graphic-arts weights, `a` the reference) or "ciede2000" (hues
        exactly 180 degrees apart count as the short way round).
    threads: as for convert.

    Returns a float64 array of the broadcast shape without its last axis.
    """
    return _tintora.delta_e(a, b, method, threads=threads)


def dominant_wavelength(values, system, *, threads=None):
    """The CIE dominant wavelength and excitation purity of each colour, for the D65 white: two
    float64 arrays of the shape of `values` without its last axis. The wavelength is in nm,
    negative for a purple (its complementary wavelength); both are nan for greys and black."""
    return _tintora.dominant_wavelength(values, system, threads=threads)


def sample(values, system, *, threads=None):
    """The sample colour of each colour as the programs show it: a uint8 array of the shape of
    `values`, R, G, B (the colour fitted into the sRGB gamut, each component times 255 with its
    fraction cut off)."""
    return _tintora.sample(values, system, threads=threads)


def hex(values, system, *, threads=None):
    """The sample colour of each colour as text, "#rrggbb": a str for one colour (values of
    shape (3,)), else an array of str of the shape of `values` without its last axis."""
    return _tintora.hex(values, system, threads=threads)


def parse_hex(texts):
    """The R, G, B bytes of hex colours as tintora-convert's HEX source reads them ("#rrggbb",
    "rrggbb", "#rgb", "rgb", either letter case): a uint8 array of shape (3,) for one str, of the
    shape of `texts` and 3 for an array or a sequence of them."""
    return _tintora.parse_hex(texts)
