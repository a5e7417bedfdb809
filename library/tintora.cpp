#include "tintora/tintora.hpp"

#include "colorimetry/colour_difference.hpp"
#include "conversion/cycle.hpp"
#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"
#include "text/number_text.hpp"

#include <algorithm>

namespace tintora {
namespace {

// The number of a system of the enumeration; a value outside it is taken as RGB, as the cycle
// takes an unknown number.
int number_of(System system)
{
    const int number = static_cast<int>(system);
    return conversion::is_any_system_number(number) ? number : conversion::system_no::rgb;
}

const conversion::ColourSystem& row_of(System system)
{
    return conversion::system_row(number_of(system));
}

}  // namespace

std::optional<System> system_from_name(std::string_view name) noexcept
{
    const std::optional<int> number = conversion::system_from_text(name);
    return number ? std::optional<System>(static_cast<System>(*number)) : std::nullopt;
}

std::string_view system_name(System system) noexcept
{
    return row_of(system).name;
}

std::array<std::string_view, 3> value_names(System system) noexcept
{
    return row_of(system).letters;
}

bool in_range(System system, std::array<double, 3> values) noexcept
{
    return conversion::in_range(static_cast<int>(system), values[0], values[1], values[2]);
}

Conversion convert(System source, System target, std::array<double, 3> values)
{
    const conversion::CycleResult result = conversion::run_cycle(
        number_of(source), number_of(target), values[0], values[1], values[2]);
    Conversion conversion{result.target, std::nullopt,  result.sample, result.sample_color,
                          result.dw,     result.purity, result.fitted};
    if (result.uv) {
        conversion.uv_prime = std::array<double, 2>{result.uv->u, result.uv->v};
    }
    return conversion;
}

double delta_e_76(std::array<double, 3> reference, std::array<double, 3> sample) noexcept
{
    return colorimetry::delta_e_76(reference, sample);
}

double delta_e_94(std::array<double, 3> reference, std::array<double, 3> sample) noexcept
{
    return colorimetry::delta_e_94(reference, sample);
}

double delta_e_2000(std::array<double, 3> first, std::array<double, 3> second) noexcept
{
    return colorimetry::delta_e_2000(first, second);
}

std::string format_value(double value, int decimals)
{
    return text::format_fixed(value, std::clamp(decimals, 0, 17));
}

}  // namespace tintora
