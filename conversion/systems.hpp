#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tintora::conversion {

// The seven colour systems, numbered as the start window's radio buttons.
inline constexpr int system_count = 7;

// With the polar forms of L*a*b* and L*u*v*, which tintora-convert and the library also read
// and show (the desktop program keeps to the seven): LCh(ab) and LCh(uv), 8 and 9.
inline constexpr int all_system_count = 9;

struct Bounds {
    double lower;  // both bounds are included
    double upper;
};

struct ColourSystem {
    int number;
    std::string_view name;
    std::array<std::string_view, 3> letters;
    std::string_view first_range_text;  // beside the first value
    std::string_view range_text;        // beside the second and third values (the second only
                                        // for the polar forms)
    Bounds first;
    Bounds rest;  // the second and third values' (the second's only for the polar forms)
    // The third value's, which only the polar forms' hue has of its own.
    std::string_view third_range_text;
    Bounds third;
};

// clang-format off
inline constexpr std::array<ColourSystem, all_system_count> all_systems{{
//   no  name       letters              first range  range         first       rest          third range  third
    {1, "RGB",     {"R",  "G",  "B"},  "0 ~ 255",   "0 ~ 255",    {0, 255},   {0, 255},     "0 ~ 255",    {0, 255}},
    {2, "CMY",     {"C",  "M",  "Y"},  "0 ~ 255",   "0 ~ 255",    {0, 255},   {0, 255},     "0 ~ 255",    {0, 255}},
    {3, "XYZ",     {"X",  "Y",  "Z"},  "0 ~ 100",   "0 ~ 100",    {0, 100},   {0, 100},     "0 ~ 100",    {0, 100}},
    {4, "Yxy",     {"Y",  "x",  "y"},  "0 ~ 100",   "0 ~ 100",    {0, 100},   {0, 100},     "0 ~ 100",    {0, 100}},
    {5, "L*a*b*",  {"L*", "a*", "b*"}, "0 ~ 100",   "-128 ~ 127", {0, 100},   {-128, 127},  "-128 ~ 127", {-128, 127}},
    {6, "L*u*v*",  {"L*", "u*", "v*"}, "0 ~ 100",   "-100 ~ 100", {0, 100},   {-100, 100},  "-100 ~ 100", {-100, 100}},
    {7, "HSV",     {"H",  "S",  "V"},  "0 ~ 360",   "0 ~ 100",    {0, 360},   {0, 100},     "0 ~ 100",    {0, 100}},
    {8, "LCh(ab)", {"L*", "C*", "h"},  "0 ~ 100",   "0 ~ 200",    {0, 100},   {0, 200},     "0 ~ 360",    {0, 360}},
    {9, "LCh(uv)", {"L*", "C*", "h"},  "0 ~ 100",   "0 ~ 200",    {0, 100},   {0, 200},     "0 ~ 360",    {0, 360}},
}};
// clang-format on

// The desktop program's seven.
inline constexpr std::span<const ColourSystem, system_count> colour_systems{all_systems.data(),
                                                                            system_count};

// The length of the longest system name, in bytes.
inline constexpr std::size_t longest_system_name = [] {
    std::size_t longest = 0;
    for (const ColourSystem& row : all_systems) {
        longest = row.name.size() > longest ? row.name.size() : longest;
    }
    return longest;
}();

namespace system_no {
inline constexpr int rgb = 1;
inline constexpr int cmy = 2;
inline constexpr int xyz = 3;
inline constexpr int yxy = 4;
inline constexpr int lab = 5;
inline constexpr int luv = 6;
inline constexpr int hsv = 7;
inline constexpr int lch_ab = 8;
inline constexpr int lch_uv = 9;
}  // namespace system_no

// Whether a number is one of the desktop program's seven systems.
constexpr bool is_system_number(int number)
{
    return number >= 1 && number <= system_count;
}

// Whether a number is one of all nine.
constexpr bool is_any_system_number(int number)
{
    return number >= 1 && number <= all_system_count;
}

// The row of a system number 1 to 9.
constexpr const ColourSystem& system_row(int number)
{
    return all_systems[static_cast<std::size_t>(number - 1)];
}

// The system whose polar form the other is, for L*a*b* and LCh(ab), L*u*v* and LCh(uv); 0 for
// any other.
constexpr int cartesian_of(int system)
{
    return system == system_no::lch_ab ? system_no::lab
                                       : (system == system_no::lch_uv ? system_no::luv : 0);
}

// Whether a source triple may be converted: each value within its bounds, bounds included.
// nan lies within no bounds and fails, as do the infinities. A number outside 1 to 9 fails.
bool in_range(int system, double first, double second, double third) noexcept;

// The range text beside value 0, 1 or 2 of a system.
constexpr std::string_view range_text(const ColourSystem& row, std::size_t value)
{
    return value == 0 ? row.first_range_text : (value == 1 ? row.range_text : row.third_range_text);
}

// Whether a value lies within bounds, bounds included: false for nan.
constexpr bool within(double value, Bounds b)
{
    return value >= b.lower && value <= b.upper;
}

// Which value (0, 1 or 2) is the first outside its bounds in system 1 to 9, or nothing when
// the triple passes the range test. Inline: the batch converter tests every line it reads.
constexpr std::optional<std::size_t> first_out_of_range(int system, double first, double second,
                                                        double third) noexcept
{
    const ColourSystem& row = system_row(system);
    if (!within(first, row.first)) {
        return 0;
    }
    if (!within(second, row.rest)) {
        return 1;
    }
    if (!within(third, row.third)) {
        return 2;
    }
    return std::nullopt;
}

}  // namespace tintora::conversion
