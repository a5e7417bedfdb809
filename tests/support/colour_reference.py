"""The colour systems of CSS Color 4 that Tintora converts, and its RGB, computed again in
50-digit arithmetic from their definitions alone: primaries and whites as the standards give
their chromaticities, the Bradford cone matrix, OKLab's published matrices, the transfer
functions. Nothing here is read from Tintora's C++; the tests hold the C++ against it.

Matrices are exact rational numbers (fractions.Fraction) derived from the definitions; everything
else is mpmath at 50 significant digits. XYZ is relative to D65 with the white's Y at 1, as
Tintora's working colour has it; each system's values are in the units Tintora shows:

    RGB           R G B, 0 to 255, encoded sRGB (a source only, with Tintora's decoding)
    sRGB-linear   R G B, 0 to 1
    P3            R G B, 0 to 1, Display P3 (the sRGB transfer function)
    Rec2020       R G B, 0 to 1, ITU-R BT.2020 primaries, a pure gamma 2.4
    OKLab         L 0 to 1, a, b
    OKLCh         L 0 to 1, C, h in degrees
    XYZ-D50       X Y Z adapted to D50 by the Bradford transform, white Y 100
    Lab-D50       L* a* b* relative to the D50 white
    LCh-D50       its polar form

    to_xyz(system, values) -> XYZ;  from_xyz(system, xyz) -> values;  both lists of mpf.
"""

import struct
from fractions import Fraction

import mpmath

mpmath.mp.dps = 50
mpf = mpmath.mpf

# A chroma below this shows no hue: the polar forms give the hue 0 (the rule of LCh(ab)).
GREY_CHROMA = Fraction(1, 10**9)


def decimal(text):
    return Fraction(text)


def chromaticity(x, y):
    return (decimal(x), decimal(y))


# CIE D65 and D50 as four-decimal chromaticities: IEC 61966-2-1 and CSS Color 4 for D65, CSS Color
# 4 (and ISO 22028-2, ROMM RGB) for D50.
D65 = chromaticity("0.3127", "0.3290")
D50 = chromaticity("0.3457", "0.3585")

# Primaries: IEC 61966-2-1 (ITU-R BT.709), SMPTE EG 432-1 (Display P3), ITU-R BT.2020.
PRIMARIES = {
    "sRGB": (chromaticity("0.64", "0.33"), chromaticity("0.30", "0.60"),
             chromaticity("0.15", "0.06")),
    "P3": (chromaticity("0.680", "0.320"), chromaticity("0.265", "0.690"),
           chromaticity("0.150", "0.060")),
    "Rec2020": (chromaticity("0.708", "0.292"), chromaticity("0.170", "0.797"),
                chromaticity("0.131", "0.046")),
}

# The Bradford cone response matrix (Lam 1985, as CIECAM97s and ICC v4 give it).
BRADFORD = [[decimal(v) for v in row] for row in (
    ("0.8951", "0.2664", "-0.1614"),
    ("-0.7502", "1.7135", "0.0367"),
    ("0.0389", "-0.0685", "1.0296"))]

# OKLab (Ottosson, 2020). XYZ to LMS as its author gave it before normalising to a white, so that
# each user's D65 maps to LMS (1, 1, 1) (CSS Color 4's derivation, csswg-drafts issue 6642).
OKLAB_M0 = [[decimal(v) for v in row] for row in (
    ("0.77849780", "0.34399940", "-0.12249720"),
    ("0.03303601", "0.93076195", "0.03620204"),
    ("0.05092917", "0.27933344", "0.66973739"))]
# The published inverse of the second matrix (OKLab to LMS′), read as 32-bit floats: its first
# column is exactly 1, so OKLab (1, 0, 0) is LMS′ (1, 1, 1) exactly. CSS Color 4's sample code
# takes the exact inverse of these values as its LMS′ to OKLab matrix.
OKLAB_M2_INVERSE_PUBLISHED = (
    (1.0, 0.3963377774, 0.2158037573),
    (1.0, -0.1055613458, -0.0638541728),
    (1.0, -0.0894841775, -1.2914855480))


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


OKLAB_M2_INVERSE = [[Fraction(float32(v)) for v in row] for row in OKLAB_M2_INVERSE_PUBLISHED]

EPSILON = Fraction(216, 24389)  # (6/29)^3
KAPPA = Fraction(24389, 27)  # (29/3)^3


# Exact 3x3 matrices (lists of rows of Fractions).

def mat_vec(m, v):
    return [sum((m[i][j] * v[j] for j in range(3)), start=type(v[0])(0)) for i in range(3)]


def mat_mat(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def inverse(m):
    """The exact inverse, by Gauss-Jordan elimination on fractions."""
    rows = [list(m[i]) + [Fraction(int(i == j)) for j in range(3)] for i in range(3)]
    for col in range(3):
        pivot = next(r for r in range(col, 3) if rows[r][col] != 0)
        rows[col], rows[pivot] = rows[pivot], rows[col]
        p = rows[col][col]
        rows[col] = [v / p for v in rows[col]]
        for r in range(3):
            if r != col and rows[r][col] != 0:
                f = rows[r][col]
                rows[r] = [a - f * b for a, b in zip(rows[r], rows[col])]
    return [row[3:] for row in rows]


def diagonal(v):
    return [[v[i] if i == j else Fraction(0) for j in range(3)] for i in range(3)]


def xyz_of(c):
    """XYZ of a chromaticity at Y = 1."""
    x, y = c
    return [x / y, Fraction(1), (1 - x - y) / y]


def rgb_to_xyz_matrix(primaries, white):
    """Columns the primaries' XYZ, scaled so that RGB (1, 1, 1) is the white (Y = 1)."""
    columns = [xyz_of(c) for c in primaries]
    m = [[columns[j][i] for j in range(3)] for i in range(3)]
    scale = mat_vec(inverse(m), xyz_of(white))
    return [[m[i][j] * scale[j] for j in range(3)] for i in range(3)]


def bradford(source_white, target_white):
    """XYZ under one white to XYZ under another: to cone responses, scaled, and back."""
    rho_s = mat_vec(BRADFORD, xyz_of(source_white))
    rho_t = mat_vec(BRADFORD, xyz_of(target_white))
    return mat_mat(inverse(BRADFORD), mat_mat(diagonal([t / s for t, s in zip(rho_t, rho_s)]),
                                               BRADFORD))


def oklab_xyz_to_lms():
    """M0 with each row divided by its response to the D65 white: D65 is LMS (1, 1, 1)."""
    white = mat_vec(OKLAB_M0, xyz_of(D65))
    return [[OKLAB_M0[i][j] / white[i] for j in range(3)] for i in range(3)]


MATRICES = {}
for _name, _primaries in PRIMARIES.items():
    MATRICES[_name + " to XYZ"] = rgb_to_xyz_matrix(_primaries, D65)
    MATRICES["XYZ to " + _name] = inverse(MATRICES[_name + " to XYZ"])
MATRICES["D65 to D50"] = bradford(D65, D50)
MATRICES["D50 to D65"] = inverse(MATRICES["D65 to D50"])
MATRICES["XYZ to LMS"] = oklab_xyz_to_lms()
MATRICES["LMS to XYZ"] = inverse(MATRICES["XYZ to LMS"])
MATRICES["LMS' to OKLab"] = inverse(OKLAB_M2_INVERSE)
MATRICES["OKLab to LMS'"] = OKLAB_M2_INVERSE

D50_WHITE = xyz_of(D50)


def as_mpf(m):
    return [[mpf(v.numerator) / v.denominator for v in row] for row in m]


_M = {name: as_mpf(m) for name, m in MATRICES.items()}


def to_mpf(value):
    """A double (or text, or fraction) as the exact number it stands for, at 50 digits."""
    if isinstance(value, Fraction):
        return mpf(value.numerator) / value.denominator
    return mpf(value)


def sign_of(v):
    return -1 if v < 0 else 1


# Transfer functions. Tintora's RGB keeps its own rule: c/12.92 at and below 0.04045 (negative
# values too), the power above (values above 1 too).

def rgb_decode(c):
    c = to_mpf(c)
    if c <= mpf("0.04045"):
        return c / mpf("12.92")
    return ((c + mpf("0.055")) / mpf("1.055")) ** (mpf(12) / 5)


# The sRGB transfer function extended by odd symmetry, as CSS Color 4: Display P3 uses it.
def srgb_curve_decode(c):
    c = to_mpf(c)
    a = abs(c)
    if a <= mpf("0.04045"):
        return c / mpf("12.92")
    return sign_of(c) * ((a + mpf("0.055")) / mpf("1.055")) ** (mpf(12) / 5)


def srgb_curve_encode(v):
    a = abs(v)
    if a <= mpf("0.0031308"):
        return mpf("12.92") * v
    return sign_of(v) * (mpf("1.055") * a ** (mpf(5) / 12) - mpf("0.055"))


# Rec. 2020 as CSS Color 4 now gives it: a pure gamma 2.4 (ITU-R BT.1886), odd-extended.
def gamma_decode(c):
    c = to_mpf(c)
    return sign_of(c) * abs(c) ** (mpf(12) / 5)


def gamma_encode(v):
    return sign_of(v) * abs(v) ** (mpf(5) / 12)


def cube_root(v):
    return sign_of(v) * mpmath.cbrt(abs(v))


# Polar forms, with the hue rules of LCh(ab).

def to_polar(lab):
    l, a, b = lab
    chroma = mpmath.hypot(a, b)
    if chroma < to_mpf(GREY_CHROMA):
        return [l, chroma, mpf(0)]
    hue = mpmath.degrees(mpmath.atan2(b, a))
    if hue < 0:
        hue += 360
    return [l, chroma, hue]


def from_polar(lch):
    l, c, h = lch
    radians = mpmath.radians(h)
    return [l, c * mpmath.cos(radians), c * mpmath.sin(radians)]


# L*a*b* of XYZ relative to a white (CIE 015:2018, 8.2.1), and back.

def lab_f(t):
    return cube_root(t) if t > to_mpf(EPSILON) else (to_mpf(KAPPA) * t + 16) / 116


def lab_f_inverse(f):
    return f ** 3 if f > mpf(6) / 29 else (116 * f - 16) / to_mpf(KAPPA)


def lab_of(xyz, white):
    fx, fy, fz = (lab_f(v / to_mpf(w)) for v, w in zip(xyz, white))
    return [116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)]


def xyz_of_lab(lab, white):
    l, a, b = lab
    fy = (l + 16) / 116
    f = [fy + a / 500, fy, fy - b / 200]
    return [lab_f_inverse(v) * to_mpf(w) for v, w in zip(f, white)]


# The systems.

def _rgb_space(name, decode, encode):
    def to_xyz(values):
        return mat_vec(_M[name + " to XYZ"], [decode(v) for v in values])

    def from_xyz(xyz):
        return [encode(v) for v in mat_vec(_M["XYZ to " + name], xyz)]

    return to_xyz, from_xyz


def _identity(v):
    return to_mpf(v)


def _oklab_from_xyz(xyz):
    lms = mat_vec(_M["XYZ to LMS"], xyz)
    return mat_vec(_M["LMS' to OKLab"], [cube_root(v) for v in lms])


def _oklab_to_xyz(lab):
    lms_root = mat_vec(_M["OKLab to LMS'"], [to_mpf(v) for v in lab])
    return mat_vec(_M["LMS to XYZ"], [v ** 3 for v in lms_root])


def _xyz_d50_from_xyz(xyz):
    return [100 * v for v in mat_vec(_M["D65 to D50"], xyz)]


def _xyz_d50_to_xyz(xyz_d50):
    return mat_vec(_M["D50 to D65"], [to_mpf(v) / 100 for v in xyz_d50])


def _lab_d50_from_xyz(xyz):
    return lab_of(mat_vec(_M["D65 to D50"], xyz), D50_WHITE)


def _lab_d50_to_xyz(lab):
    return mat_vec(_M["D50 to D65"], xyz_of_lab([to_mpf(v) for v in lab], D50_WHITE))


SYSTEMS = {
    "sRGB-linear": _rgb_space("sRGB", _identity, lambda v: v),
    "P3": _rgb_space("P3", srgb_curve_decode, srgb_curve_encode),
    "Rec2020": _rgb_space("Rec2020", gamma_decode, gamma_encode),
    "OKLab": (_oklab_to_xyz, _oklab_from_xyz),
    "OKLCh": (lambda v: _oklab_to_xyz(from_polar([to_mpf(x) for x in v])),
              lambda xyz: to_polar(_oklab_from_xyz(xyz))),
    "XYZ-D50": (_xyz_d50_to_xyz, _xyz_d50_from_xyz),
    "Lab-D50": (_lab_d50_to_xyz, _lab_d50_from_xyz),
    "LCh-D50": (lambda v: _lab_d50_to_xyz(from_polar([to_mpf(x) for x in v])),
                lambda xyz: to_polar(_lab_d50_from_xyz(xyz))),
}

# Each system's scale: the size of its values, by which errors are weighed.
SCALES = {
    "sRGB-linear": (1, 1, 1), "P3": (1, 1, 1), "Rec2020": (1, 1, 1),
    "OKLab": (1, 1, 1), "OKLCh": (1, 1, 360),
    "XYZ-D50": (100, 100, 100), "Lab-D50": (100, 100, 100), "LCh-D50": (100, 100, 360),
}


def rgb_to_xyz(values):
    """Encoded sRGB on the scale 0 to 255 to XYZ, as Tintora computes it: each value over 255,
    decoded by the sRGB rule without odd symmetry, through the sRGB matrix."""
    return mat_vec(_M["sRGB to XYZ"], [rgb_decode(to_mpf(v) / 255) for v in values])


def to_xyz(system, values):
    if system == "RGB":
        return rgb_to_xyz(values)
    return SYSTEMS[system][0](values)


def from_xyz(system, xyz):
    return SYSTEMS[system][1]([to_mpf(v) for v in xyz])


def convert(source, target, values):
    """A colour of a source system (RGB or one of SYSTEMS) in a target system, through XYZ."""
    return from_xyz(target, to_xyz(source, values))


def nearest_double(value):
    """The double nearest an exact fraction or a 50-digit number."""
    if isinstance(value, Fraction):
        return value.numerator / value.denominator  # Python rounds integer division correctly
    return float(value)
