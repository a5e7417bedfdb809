#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace tintora::colorimetry {

// The cube root, bit for bit as the C library's cbrt gives it on the systems this program is
// built for (glibc), but inline: L*a*b* and L*u*v* take up to three a colour, and the library's
// call spends most of its time in two more calls that split x and scale the result.
//
// The same steps in the same order: x = xm·2^xe with xm in [0.5, 1); a first guess u of the
// cube root of xm from a polynomial; one Halley step u·(u³ + 2·xm)/(2·u³ + xm); a factor
// 2^((xe mod 3)/3); and a scaling by 2^(xe/3), both rounded towards zero as C divides. For a
// normal x, splitting it and scaling the root (which is normal too) are exact, so they are done
// here on the bits; zeros, subnormals, infinities and NaN go to the library.
namespace cube_root_detail {

inline constexpr double cbrt2 = 1.2599210498948731648;      // 2^(1/3)
inline constexpr double sqr_cbrt2 = 1.5874010519681994748;  // 2^(2/3)
inline constexpr double factor[5] = {1.0 / sqr_cbrt2, 1.0 / cbrt2, 1.0, cbrt2, sqr_cbrt2};
inline constexpr std::uint64_t fraction_bits = 0x000f'ffff'ffff'ffffULL;
inline constexpr std::uint64_t exponent_of_a_half = 0x3fe0'0000'0000'0000ULL;

// The biased exponent of x; 0 (zeros, subnormals) and 0x7ff (infinities, NaN) go to the library.
inline int biased_exponent(double x) noexcept
{
    return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff);
}

// xm of x = xm·2^xe, in [0.5, 1).
inline double mantissa(double x) noexcept
{
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(x) & fraction_bits) |
                                 exponent_of_a_half);
}

// The cube root of xm in [0.5, 1): the polynomial's guess and one Halley step.
inline double mantissa_root(double xm) noexcept
{
    const double u =
        0.354895765043919860 +
        ((1.50819193781584896 +
          ((-2.11499494167371287 +
            ((2.44693122563534430 +
              ((-1.83469277483613086 + (0.784932344976639262 - 0.145263899385486377 * xm) * xm) *
               xm)) *
             xm)) *
           xm)) *
         xm);
    const double t2 = u * u * u;
    return u * (t2 + 2.0 * xm) / (2.0 * t2 + xm);
}

// The root of x from the root of its mantissa: the factor 2^((xe mod 3)/3) and the scaling by
// 2^(xe/3), both rounded towards zero as C divides.
inline double scaled_root(double x, int biased, double root_of_mantissa) noexcept
{
    const int xe = biased - 1022;
    const double ym = root_of_mantissa * factor[2 + xe % 3];
    const double scale = std::bit_cast<double>(static_cast<std::uint64_t>(1023 + xe / 3) << 52);
    return (x > 0.0 ? ym : -ym) * scale;
}

}  // namespace cube_root_detail

inline double cube_root(double x) noexcept
{
    using namespace cube_root_detail;
    const int biased = biased_exponent(x);
    if (biased == 0 || biased == 0x7ff) {
        return std::cbrt(x);
    }
    return scaled_root(x, biased, mantissa_root(mantissa(x)));
}

}  // namespace tintora::colorimetry
