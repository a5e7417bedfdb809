#include "conversion/systems.hpp"

namespace conversion {
namespace {

constexpr bool within(double value, Bounds b)
{
    return value >= b.lower && value <= b.upper;  // false for nan
}

}  // namespace

bool in_range(int system, double first, double second, double third) noexcept
{
    return is_system_number(system) && !first_out_of_range(system, first, second, third);
}

std::optional<std::size_t> first_out_of_range(int system, double first, double second,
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
