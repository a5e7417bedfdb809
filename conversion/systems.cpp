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
    if (!is_system_number(system)) {
        return false;
    }
    const ColourSystem& row = system_row(system);
    return within(first, row.first) && within(second, row.rest) && within(third, row.rest);
}

}  // namespace conversion
