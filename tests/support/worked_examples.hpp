#pragma once

#include "conversion/systems.hpp"
#include "conversion/triple.hpp"

#include <string_view>

// Conversions whose results are known from the colour science and the converters' stated
// constants: what the result window and tintora-convert show for them. The conversion cycle's
// tests run them in process; the batch converter's tests run them as batch lines.
namespace tintora::test_support {

struct WorkedExample {
    int source;
    int target;
    std::string_view typed;         // the three values as a user types them
    conversion::Triple values;      // the same as numbers
    std::string_view shown_source;  // K1 L1 M1 with two decimals
    std::string_view shown_target;  // K2 L2 M2 with two decimals
    std::string_view shown_uv;      // u′·100 and v′·100 for a L*u*v* target, else empty
    std::string_view sample_color;
    bool fitted;  // moved into the sRGB gamut
    const char* what;
};

namespace no = conversion::system_no;

// clang-format off
inline constexpr WorkedExample worked_examples[] = {
//   source   target   typed              values             shown source              shown target            u' v'            sample     fitted
    {no::rgb, no::cmy, "1 1 1",           {1, 1, 1},          "1.00 1.00 1.00",       "254.00 254.00 254.00", "",            "#010101", false, "the first cycle's defaults"},
    {no::rgb, no::rgb, "12.5 0 255",      {12.5, 0, 255},     "12.50 0.00 255.00",    "12.50 0.00 255.00",    "",            "#0c00ff", false, "same system: the typed values, unchanged"},
    {no::lab, no::rgb, "100 0 0",         {100, 0, 0},        "100.00 0.00 0.00",     "255.00 254.99 254.95", "",            "#fffefe", true,  "D65 white in L*a*b*: red above 1, the fit scales"},
    {no::xyz, no::rgb, "0 100 0",         {0, 100, 0},        "0.00 100.00 0.00",     "0.00 255.00 207.42",   "",            "#00ffcf", true,  "the fit shifts, then scales"},
    {no::xyz, no::yxy, "0 100 0",         {0, 100, 0},        "0.00 100.00 0.00",     "100.00 0.00 100.00",   "",            "#00ffcf", true,  "Yxy shows the unfitted XYZ"},
    {no::xyz, no::rgb, "100 100 100",     {100, 100, 100},    "100.00 100.00 100.00", "255.00 229.56 225.27", "",            "#ffe5e1", true,  "equal XYZ is a pinkish white"},
    {no::hsv, no::rgb, "30 100 100",      {30, 100, 100},     "30.00 100.00 100.00",  "255.00 127.50 0.00",   "",            "#ff7f00", false, "the sample colour truncates 127.5"},
    {no::hsv, no::rgb, "120 50 80",       {120, 50, 80},      "120.00 50.00 80.00",   "102.00 204.00 102.00", "",            "#66cc66", false, "a muted green"},
    {no::hsv, no::hsv, "120 50 80",       {120, 50, 80},      "120.00 50.00 80.00",   "120.00 50.00 80.00",   "",            "#66cc66", false, "same system: HSV unchanged"},
    {no::hsv, no::rgb, "360 100 100",     {360, 100, 100},    "360.00 100.00 100.00", "255.00 0.00 0.00",     "",            "#ff0000", false, "hue 360 is hue 0"},
    {no::rgb, no::hsv, "255 128 0",       {255, 128, 0},      "255.00 128.00 0.00",   "30.12 100.00 100.00",  "",            "#ff8000", false, "orange in HSV"},
    {no::yxy, no::xyz, "100 31.27 32.9",  {100, 31.27, 32.9}, "100.00 31.27 32.90",   "95.05 100.00 108.91",  "",            "#fefffe", true,  "the D65 chromaticity typed as Yxy"},
    {no::luv, no::xyz, "100 0 0",         {100, 0, 0},        "100.00 0.00 0.00",     "95.04 100.00 108.94",  "",            "#fefeff", true,  "the white of the rounded u'n, v'n"},
    {no::luv, no::luv, "100 0 0",         {100, 0, 0},        "100.00 0.00 0.00",     "100.00 0.00 0.00",     "19.78 46.83", "#fefeff", true,  "u' and v' of the converter's white"},
    {no::rgb, no::yxy, "0 0 0",           {0, 0, 0},          "0.00 0.00 0.00",       "0.00 nan nan",         "",            "#000000", false, "black has no chromaticity"},
    {no::rgb, no::luv, "0 0 0",           {0, 0, 0},          "0.00 0.00 0.00",       "0.00 0.00 0.00",       "nan nan",     "#000000", false, "black has no u' and v'"},
    {no::rgb, no::xyz, "-0 -0 -0",        {-0.0, -0.0, -0.0}, "-0.00 -0.00 -0.00",    "-0.00 -0.00 -0.00",    "",            "#000000", false, "black typed as -0 keeps its sign through"},
    {no::rgb, no::lab, "255 255 255",     {255, 255, 255},    "255.00 255.00 255.00", "100.00 0.00 0.00",     "",            "#ffffff", false, "sRGB white is exactly neutral"},
    // The formulas' order of operations decides the last digit or the sign of these.
    {no::xyz, no::yxy, "3 87 70",         {3, 87, 70},        "3.00 87.00 70.00",     "87.00 1.88 54.37",     "",            "#00fff9", true,  "y as Y/(X+Y+Z), then times 100"},
    {no::xyz, no::yxy, "11 51 98",        {11, 51, 98},       "11.00 51.00 98.00",    "51.00 6.87 31.87",     "",            "#00feff", true,  "x as X/(X+Y+Z), then times 100"},
    {no::yxy, no::xyz, "1 1 24",          {1, 1, 24},         "1.00 1.00 24.00",      "0.04 1.00 3.13",       "",            "#008792", true,  "Z as 100·Y/y − Y − X"},
    {no::yxy, no::xyz, "1 3 97",          {1, 3, 97},         "1.00 3.00 97.00",      "0.03 1.00 -0.00",      "",            "#005428", true,  "a Z that rounds below zero keeps its sign"},
    {no::lab, no::xyz, "3 -13 -128",      {3, -13, -128},     "3.00 -13.00 -128.00",  "-0.00 0.33 56.54",     "",            "#00dcff", true,  "a small negative X shows as -0.00"},
    // Sources whose formulas have no value are taken as black.
    {no::yxy, no::rgb, "50 30 0",         {50, 30, 0},        "50.00 30.00 0.00",     "0.00 0.00 0.00",       "",            "#000000", false, "Yxy with y = 0"},
    {no::luv, no::xyz, "0 40 -40",        {0, 40, -40},       "0.00 40.00 -40.00",    "0.00 0.00 0.00",       "",            "#000000", false, "L*u*v* with L* = 0"},
};
// clang-format on

// Hues beyond 0 to 360 fail the range test; they reach the cycle only when the start window is
// closed after a failed RUN, or through tintora-convert --unchecked.
// clang-format off
inline constexpr WorkedExample unchecked_examples[] = {
    {no::hsv, no::rgb, "-30 100 100",     {-30, 100, 100},    "-30.00 100.00 100.00", "255.00 0.00 127.50",   "",            "#ff007f", false, "hue -30 is hue 330"},
    {no::hsv, no::rgb, "390 100 100",     {390, 100, 100},    "390.00 100.00 100.00", "255.00 127.50 0.00",   "",            "#ff7f00", false, "hue 390 is hue 30"},
};
// clang-format on

}  // namespace tintora::test_support
