#pragma once

#include "conversion/triple.hpp"

// The program's own converters towards the working colour, with their own constants. Each is a
// stateless class with one operation; nothing is clipped or rounded, and inf and nan flow on.
namespace tintora::conversion {

// CIE XYZ (white Y = 100) to encoded sRGB, nominally 0 to 1. Components outside 0 to 1 are
// returned as they come; the D65 white itself gives r and g slightly above 1.
class XYZ_RGB {
public:
    [[nodiscard]] Triple convert(double x, double y, double z) const noexcept;
};

// CIE 1976 L*a*b* to XYZ (white Y = 1), with the white Xn = 95.047, Yn = 100, Zn = 108.883.
class Lab_XYZ {
public:
    [[nodiscard]] Triple convert(double l, double a, double b) const noexcept;
};

// CIE 1976 L*u*v* to XYZ (white Y = 1), with u′n = 0.1978, v′n = 0.4683 and κ = 903.3.
// L* = 0 is black: X = Y = Z = 0.
class Luv_XYZ {
public:
    [[nodiscard]] Triple convert(double l, double u, double v) const noexcept;
};

// Hexcone HSV to RGB 0 to 1: hue in degrees, saturation and value 0 to 1. A hue outside
// 0 to 360 is taken modulo 360; a non-finite hue with saturation gives nan.
class HSV_RGB {
public:
    [[nodiscard]] Triple convert(double h, double s, double v) const noexcept;
};

}  // namespace tintora::conversion
