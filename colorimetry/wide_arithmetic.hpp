#pragma once

#include "colorimetry/matrix3.hpp"

#include <array>
#include <cstdint>

// Arithmetic in about 32 significant digits at compile time, for deriving matrices from
// definitions given as exact decimals and rounding each coefficient once, at the end, to the
// double nearest it. A double cofactor formula rounds at every step and can miss that double by
// a unit or two in the last place; these steps err by less than 2^-100 of their result.
//
// A Wide is a double-double: the unevaluated sum hi + lo of two doubles, with |lo| at most half
// an ulp of hi (T. J. Dekker, "A floating-point technique for extending the available
// precision", 1971; the algorithms of Hida, Li and Bailey's QD library). They rely on each
// operation being rounded on its own, which -ffp-contract=off guarantees.
namespace tintora::colorimetry::wide {

struct Wide {
    double hi;
    double lo;
};

// a + b exactly, as the rounded sum and its error (Knuth).
constexpr Wide two_sum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The same when |a| >= |b| (Dekker).
constexpr Wide fast_two_sum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as two halves of 26 bits each (Veltkamp), so that products of halves are exact.
constexpr Wide split(double a)
{
    constexpr double splitter = 134217729.0;  // 2^27 + 1
    const double t = splitter * a;
    const double high = t - (t - a);
    return {high, a - high};
}

// a·b exactly, as the rounded product and its error (Dekker).
constexpr Wide two_product(double a, double b)
{
    const double p = a * b;
    const Wide x = split(a);
    const Wide y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

constexpr Wide add(Wide a, Wide b)
{
    Wide s = two_sum(a.hi, b.hi);
    const Wide t = two_sum(a.lo, b.lo);
    s = fast_two_sum(s.hi, s.lo + t.hi);
    return fast_two_sum(s.hi, s.lo + t.lo);
}

constexpr Wide negate(Wide a)
{
    return {-a.hi, -a.lo};
}

constexpr Wide sub(Wide a, Wide b)
{
    return add(a, negate(b));
}

constexpr Wide mul(Wide a, Wide b)
{
    const Wide p = two_product(a.hi, b.hi);
    return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// Three quotient digits, each from the remainder of the ones before.
constexpr Wide div(Wide a, Wide b)
{
    const double q1 = a.hi / b.hi;
    Wide r = sub(a, mul(b, {q1, 0.0}));
    const double q2 = r.hi / b.hi;
    r = sub(r, mul(b, {q2, 0.0}));
    const double q3 = r.hi / b.hi;
    return add(fast_two_sum(q1, q2), {q3, 0.0});
}

// n/d of two integers that doubles hold exactly (|n|, |d| <= 2^53).
constexpr Wide ratio(std::int64_t n, std::int64_t d)
{
    return div({static_cast<double>(n), 0.0}, {static_cast<double>(d), 0.0});
}

// The double nearest the value (hi + lo rounds to hi, as the last fast_two_sum left it).
constexpr double nearest(Wide a)
{
    return a.hi + a.lo;
}

using WideVec3 = std::array<Wide, 3>;
using WideMat3 = std::array<WideVec3, 3>;  // m[row][column]

constexpr WideVec3 mul(const WideMat3& m, const WideVec3& v)
{
    WideVec3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        out[i] = add(add(mul(m[i][0], v[0]), mul(m[i][1], v[1])), mul(m[i][2], v[2]));
    }
    return out;
}

constexpr WideMat3 mul(const WideMat3& a, const WideMat3& b)
{
    WideMat3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] =
                add(add(mul(a[i][0], b[0][j]), mul(a[i][1], b[1][j])), mul(a[i][2], b[2][j]));
        }
    }
    return out;
}

// Each row of m times the matching factor: diag(factors)·m.
constexpr WideMat3 scale_rows(const WideMat3& m, const WideVec3& factors)
{
    WideMat3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = mul(m[i][j], factors[i]);
        }
    }
    return out;
}

// Cofactors over the determinant: on the well-conditioned matrices of colour spaces, cancellation
// costs a few of the 106 bits, not the 53 that a double result needs.
constexpr WideMat3 inverse(const WideMat3& m)
{
    const auto cofactor = [&m](std::size_t r0, std::size_t r1, std::size_t c0, std::size_t c1) {
        return sub(mul(m[r0][c0], m[r1][c1]), mul(m[r0][c1], m[r1][c0]));
    };
    // The inverse's row i, column j is the cofactor of m's row j, column i.
    const WideMat3 adjugate{{{cofactor(1, 2, 1, 2), cofactor(2, 0, 1, 2), cofactor(0, 1, 1, 2)},
                             {cofactor(1, 2, 2, 0), cofactor(2, 0, 2, 0), cofactor(0, 1, 2, 0)},
                             {cofactor(1, 2, 0, 1), cofactor(2, 0, 0, 1), cofactor(0, 1, 0, 1)}}};
    const Wide determinant = add(add(mul(m[0][0], adjugate[0][0]), mul(m[0][1], adjugate[1][0])),
                                 mul(m[0][2], adjugate[2][0]));
    WideMat3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = div(adjugate[i][j], determinant);
        }
    }
    return out;
}

// Each coefficient rounded to the double nearest it.
constexpr Mat3 nearest(const WideMat3& m)
{
    Mat3 out{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            out[i][j] = nearest(m[i][j]);
        }
    }
    return out;
}

}  // namespace tintora::colorimetry::wide
