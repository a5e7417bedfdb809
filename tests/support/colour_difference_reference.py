"""The colour differences CIE76, CIE94 and CIEDE2000 evaluated exactly, as an independent
reference for the library's doubles: mpmath at 40 significant digits on the doubles given, read
exactly (a double is a binary fraction), the formulas written as their sources write them.

CIEDE2000 follows the steps of Sharma, Wu and Dalal (Color Res. Appl. 30(1), 2005, eq. 2 to 22)
literally. Its two choices of which way round the hue circle to go (eq. 10 and 14) are comparisons
of hues, which no finite precision settles where they tie or nearly tie: there they are settled in
exact rational arithmetic on the doubles. Hues exactly 180 degrees apart (a*, b* exactly opposite)
go the short way, with the mean hue (h'1 + h'2)/2.

    reference.ciede2000((50, 2.6772, -79.7751), (50, 0, -82.7485))  # an mpf, 2.0424596801565...
"""

from fractions import Fraction

from mpmath import mp, mpf, atan2, cos, exp, pi, sin, sqrt

DIGITS = 40
mp.dps = DIGITS + 10  # the working precision, ten digits beyond what is claimed

_DEGREE = pi / 180
# Closer than this to a tie, a comparison of two hues is settled exactly.
_TIE = mpf(10) ** -(DIGITS - 5)


def _sign(x):
    return (x > 0) - (x < 0)


def _hue(a, b):
    """h' of eq. 7 in degrees, 0 to 360; 0 where a' = b* = 0."""
    if a == 0 and b == 0:
        return mpf(0)
    h = atan2(b, a) / _DEGREE
    return h + 360 if h < 0 else h


def _turn(a1, b1, a2, b2):
    """The sign of a1·b2 − b1·a2, exactly: which way round (a2, b2) lies from (a1, b1)."""
    return _sign(Fraction(a1) * Fraction(b2) - Fraction(b1) * Fraction(a2))


def _bisector_side(a1, b1, a2, b2):
    """The sign of the b* component of u1 + u2, the unit vectors (a', b*)/C', exactly. With b*1
    and b*2 of opposite signs it is that of the larger of |b*1|/C'1 and |b*2|/C'2; their squares
    b*1²/(a'1² + b*1²) and b*2²/(a'2² + b*2²) compare as b*1²·a'2² and b*2²·a'1² do, and the
    factor (1 + G)² of both a'² cancels."""
    a1, b1, a2, b2 = (Fraction(v) for v in (a1, b1, a2, b2))
    s1, s2 = _sign(b1), _sign(b2)
    if s1 * s2 >= 0:
        return _sign(s1 + s2)
    larger = _sign(b1 ** 2 * a2 ** 2 - b2 ** 2 * a1 ** 2)
    return s1 if larger > 0 else s2 if larger < 0 else 0


def ciede2000(first, second, kl=1, kc=1, kh=1):
    """CIEDE2000 of two L*a*b* colours (three floats each, or decimal texts, which are taken
    exactly), with the weights kL, kC and kH."""
    (l1, a1, b1), (l2, a2, b2) = first, second
    L1, A1, B1, L2, A2, B2 = (mpf(v) for v in (l1, a1, b1, l2, a2, b2))
    c_mean = (sqrt(A1 ** 2 + B1 ** 2) + sqrt(A2 ** 2 + B2 ** 2)) / 2
    g = (1 - sqrt(c_mean ** 7 / (c_mean ** 7 + mpf(25) ** 7))) / 2
    a1p, a2p = (1 + g) * A1, (1 + g) * A2
    c1p, c2p = sqrt(a1p ** 2 + B1 ** 2), sqrt(a2p ** 2 + B2 ** 2)
    h1p, h2p = _hue(a1p, B1), _hue(a2p, B2)

    if c1p * c2p == 0:
        dhp = mpf(0)
        h_mean = h1p + h2p
    else:
        d = h2p - h1p
        opposite = False
        if abs(abs(d) - 180) > _TIE:
            within = abs(d) <= 180
        else:
            # |h'2 − h'1| is 180 where the points are exactly opposite, and below 180 where the
            # second lies counterclockwise of the first (d > 0) or clockwise of it (d < 0).
            turn = _turn(a1, b1, a2, b2)
            opposite = turn == 0
            within = opposite or (turn > 0) == (d > 0)
        if within:
            dhp = (mpf(180) if d > 0 else mpf(-180)) if opposite else d
            h_mean = (h1p + h2p) / 2
        else:
            dhp = d - 360 if d > 180 else d + 360
            total = h1p + h2p
            if abs(total - 360) > _TIE:
                below = total < 360
            else:
                # h'1 + h'2 < 360 where the short way's bisector lies below the a' axis.
                below = _bisector_side(a1, b1, a2, b2) < 0
            h_mean = (total + 360) / 2 if below else (total - 360) / 2

    dHp = 2 * sqrt(c1p * c2p) * sin(dhp / 2 * _DEGREE)
    l_mean = (L1 + L2) / 2
    c_mean_p = (c1p + c2p) / 2
    t = (1 - mpf("0.17") * cos((h_mean - 30) * _DEGREE) + mpf("0.24") * cos(2 * h_mean * _DEGREE)
         + mpf("0.32") * cos((3 * h_mean + 6) * _DEGREE)
         - mpf("0.20") * cos((4 * h_mean - 63) * _DEGREE))
    d_theta = 30 * exp(-((h_mean - 275) / 25) ** 2)
    r_c = 2 * sqrt(c_mean_p ** 7 / (c_mean_p ** 7 + mpf(25) ** 7))
    s_l = 1 + mpf("0.015") * (l_mean - 50) ** 2 / sqrt(20 + (l_mean - 50) ** 2)
    s_c = 1 + mpf("0.045") * c_mean_p
    s_h = 1 + mpf("0.015") * c_mean_p * t
    r_t = -sin(2 * d_theta * _DEGREE) * r_c
    x = (L2 - L1) / (mpf(kl) * s_l)
    y = (c2p - c1p) / (mpf(kc) * s_c)
    z = dHp / (mpf(kh) * s_h)
    return sqrt(x ** 2 + y ** 2 + z ** 2 + r_t * y * z)


def cie94(reference, sample, kl=1, kc=1, kh=1, k1="0.045", k2="0.015"):
    """CIE94 (CIE 116-1995), the first colour the reference: SL = 1, SC = 1 + K1·C1,
    SH = 1 + K2·C1, ΔH² = Δa² + Δb² − ΔC². K1 and K2 as decimal text are taken exactly."""
    L1, A1, B1, L2, A2, B2 = (mpf(v) for v in (*reference, *sample))
    c1, c2 = sqrt(A1 ** 2 + B1 ** 2), sqrt(A2 ** 2 + B2 ** 2)
    dc = c1 - c2
    dh2 = max((A1 - A2) ** 2 + (B1 - B2) ** 2 - dc ** 2, mpf(0))
    s_c = 1 + mpf(k1) * c1
    s_h = 1 + mpf(k2) * c1
    return sqrt(((L1 - L2) / mpf(kl)) ** 2 + (dc / (mpf(kc) * s_c)) ** 2
                + dh2 / (mpf(kh) * s_h) ** 2)


def cie76(first, second):
    """CIE76: the distance in L*a*b*."""
    return sqrt(sum((mpf(p) - mpf(q)) ** 2 for p, q in zip(first, second)))


def rounded(value, decimals=4):
    """The integer value·10^decimals rounded to nearest, ties to even, for a float or an mpf
    taken exactly; None where an mpf lies too near a tie for its digits to say."""
    if isinstance(value, float):
        return round(Fraction(value) * 10 ** decimals)
    scaled = value * mpf(10) ** decimals
    nearest = mp.nint(scaled)
    if abs(abs(scaled - mp.floor(scaled)) - mpf(0.5)) < _TIE * (1 + abs(scaled)):
        return None
    return int(nearest)


def ulps(value, exact):
    """|value − exact| in units in the last place of a double at `exact`."""
    if exact == 0:
        return 0 if value == 0 else mp.inf
    exponent = int(mp.floor(mp.log(abs(exact), 2)))
    return abs(mpf(value) - exact) / mpf(2) ** (max(exponent, -1022) - 52)
