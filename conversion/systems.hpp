#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace conversion {

// The seven colour systems, numbered as the start window's radio buttons.
inline constexpr int system_count = 7;

struct Bounds {
    double lower;  // both bounds are included
    double upper;
};

struct ColourSystem {
    int number;
    std::string_view name;
    std::array<std::string_view, 3> letters;
    std::string_view first_range_text;  // beside the first value
    std::string_view range_text;        // beside the second and third values
    Bounds first;
    Bounds rest;
};

// clang-format off
inline constexpr std::array<ColourSystem, system_count> colour_systems{{
//   no  name      letters               first range   range          first        rest
    {1, "RGB",    {"R",  "G",  "B"},   "0 ~ 255",   "0 ~ 255",     {0, 255},   {0, 255}},
    {2, "CMY",    {"C",  "M",  "Y"},   "0 ~ 255",   "0 ~ 255",     {0, 255},   {0, 255}},
    {3, "XYZ",    {"X",  "Y",  "Z"},   "0 ~ 100",   "0 ~ 100",     {0, 100},   {0, 100}},
    {4, "Yxy",    {"Y",  "x",  "y"},   "0 ~ 100",   "0 ~ 100",     {0, 100},   {0, 100}},
    {5, "L*a*b*", {"L*", "a*", "b*"},  "0 ~ 100",   "-128 ~ 127",  {0, 100},   {-128, 127}},
    {6, "L*u*v*", {"L*", "u*", "v*"},  "0 ~ 100",   "-100 ~ 100",  {0, 100},   {-100, 100}},
    {7, "HSV",    {"H",  "S",  "V"},   "0 ~ 360",   "0 ~ 100",     {0, 360},   {0, 100}},
}};
// clang-format on

// The length of the longest system name, in bytes.
inline constexpr std::size_t longest_system_name = [] {
    std::size_t longest = 0;
    for (const ColourSystem& row : colour_systems) {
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
}  // namespace system_no

constexpr bool is_system_number(int number)
{
    return number >= 1 && number <= system_count;
}

// The row of a system number 1 to 7.
constexpr const ColourSystem& system_row(int number)
{
    return colour_systems[static_cast<std::size_t>(number - 1)];
}

// Whether a source triple may be converted: each value within its bounds, bounds included.
// nan lies within no bounds and fails, as do the infinities. A number outside 1 to 7 fails.
bool in_range(int system, double first, double second, double third) noexcept;

// Whether a value lies within bounds, bounds included: false for nan.
constexpr bool within(double value, Bounds b)
{
    return value >= b.lower && value <= b.upper;
}

// Which value (0, 1 or 2) is the first outside its bounds in system 1 to 7, or nothing when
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
    if (!within(third, row.rest)) {
        return 2;
    }
    return std::nullopt;
}

}  // namespace conversion
