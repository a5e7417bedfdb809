/*
 * Checks a whole source triple against its system's bounds, using the systems table's own tests.
 */
#include "conversion/systems.hpp"

namespace tintora::conversion {

bool in_range(int system, double first, double second, double third) noexcept
{
    // The number test must come first, since first_out_of_range indexes the table unchecked.
    return is_any_system_number(system) && !first_out_of_range(system, first, second, third);
}

}  // namespace tintora::conversion
