/*
 * Carries out the public interface by checking each argument and handing the work to the
 * conversion, colorimetry and text code. Each System becomes its number through number_of, which
 * throws std::invalid_argument naming the function and the argument. The calls over arrays check
 * their lengths before any work, then pass a range worker to split, which runs the parts on helper
 * threads and on the calling thread and returns when all are done. CIEDE2000 over arrays has its
 * own version of differences, which hands 256 pairs at a time to the colorimetry's evaluation over
 * arrays.
 */
#include "tintora/tintora.hpp"

#include "colorimetry/colour_difference.hpp"
#include "colorimetry/dominant_wavelength.hpp"
#include "colorimetry/white_point.hpp"
#include "conversion/cycle.hpp"
#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"
#include "text/hex_colour.hpp"
#include "text/number_text.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>
#include <version>

namespace tintora {
inline namespace v1 {
namespace {

// The number of a system of the enumeration; std::invalid_argument naming `argument` for any
// other value.
int number_of(System system, const char* function, const char* argument)
{
    // An enum class can hold any int, such as static_cast<System>(42), so the number itself is
    // tested and not the type.
    const int number = static_cast<int>(system);
    if (!conversion::is_any_system_number(number)) {
        throw std::invalid_argument(std::string("tintora::") + function + ": " + argument +
                                    " is not a System of the enumeration (" +
                                    std::to_string(number) + ")");
    }
    return number;
}

void check_lengths(const char* function, const char* first, std::size_t first_size,
                   const char* second, std::size_t second_size)
{
    // For example "tintora::convert_many: in has 3 elements, out 4".
    if (first_size != second_size) {
        throw std::invalid_argument(std::string("tintora::") + function + ": " + first + " has " +
                                    std::to_string(first_size) + " elements, " + second + " " +
                                    std::to_string(second_size));
    }
}

// The fewest colours worth a thread of their own: starting one costs tens of microseconds.
constexpr std::size_t colours_per_thread = 16384;

// Runs work(begin, end) over [0, count) in up to `threads` contiguous parts (0: one for each
// processor), one on this thread and each other on a thread of its own, and returns when all are
// done.
template <class Work> void split(std::size_t count, unsigned threads, const Work& work)
{
    // hardware_concurrency may return 0, so 1 is taken as the least.
    std::size_t parts = threads != 0 ? threads : std::max(1U, std::thread::hardware_concurrency());
    // Example: 50,000 colours and 8 threads give 50000 / 16384 = 3 parts; 10,000 colours give 0,
    // raised to 1, so everything runs on this thread.
    parts = std::clamp<std::size_t>(count / colours_per_thread, 1, parts);
#if defined(__cpp_lib_jthread)
    std::vector<std::jthread> helpers;
    helpers.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) {
        // Part p covers [count·p/parts, count·(p+1)/parts); with 50,000 colours in 3 parts the
        // helpers take [16666, 33333) and [33333, 50000). If starting a thread throws, destroying
        // the vector joins the helpers already started.
        helpers.emplace_back(work, count * part / parts, count * (part + 1) / parts);
    }
#else
    parts = 1;  // no std::jthread (the WebAssembly's standard library, one thread): all here
#endif
    // Part 0 runs here; the helpers join when `helpers` is destroyed at return, so split returns
    // only after every part is done.
    work(std::size_t{0}, count / parts);
}

colorimetry::Vec3 vec(const Lab& lab) noexcept
{
    return {lab.l, lab.a, lab.b};
}

template <double (*difference)(const colorimetry::Vec3&, const colorimetry::Vec3&) noexcept>
void differences(const char* function, std::span<const Lab> first, std::span<const Lab> second,
                 std::span<double> out, unsigned threads)
{
    // Both tests run before any thread starts, and the second one names `out` in its message.
    check_lengths(function, "the first array", first.size(), "the second", second.size());
    check_lengths(function, "the first array", first.size(), "out", out.size());
    // The worker captures the spans by reference, which holds because split returns only after
    // every part has finished.
    split(out.size(), threads, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            out[i] = difference(vec(first[i]), vec(second[i]));
        }
    });
}

// CIEDE2000 through the colorimetry's evaluation over arrays, which takes a block of pairs
// through each step of the formula at once: the doubles of one pair at a time, in less time.
template <>
void differences<colorimetry::delta_e_2000>(const char* function, std::span<const Lab> first,
                                            std::span<const Lab> second, std::span<double> out,
                                            unsigned threads)
{
    check_lengths(function, "the first array", first.size(), "the second", second.size());
    check_lengths(function, "the first array", first.size(), "out", out.size());
    split(out.size(), threads, [&](std::size_t begin, std::size_t end) {
        // Each thread holds two blocks of 256 Vec3 on its own stack, copies the Lab values of a
        // block into them, and makes one call for the whole block.
        constexpr std::size_t block = 256;
        std::array<colorimetry::Vec3, block> first_block;
        std::array<colorimetry::Vec3, block> second_block;
        for (std::size_t start = begin; start < end; start += block) {
            // The last block of a part is shorter: a part of 600 pairs goes as 256, 256 and 88.
            const std::size_t count = std::min(block, end - start);
            for (std::size_t i = 0; i < count; ++i) {
                first_block[i] = vec(first[start + i]);
                second_block[i] = vec(second[start + i]);
            }
            colorimetry::delta_e_2000(std::span(first_block).first(count),
                                      std::span(second_block).first(count),
                                      out.subspan(start, count));
        }
    });
}

}  // namespace

std::optional<System> system_from_name(std::string_view name) noexcept
{
    // Only the number is taken from the text; the cast gives the System with that number.
    const std::optional<int> number = conversion::system_from_text(name);
    return number ? std::optional<System>(static_cast<System>(*number)) : std::nullopt;
}

std::string_view system_name(System system)
{
    // The number is checked before system_row is given it, so a bad System throws and never
    // reaches the table.
    return conversion::system_row(number_of(system, "system_name", "system")).name;
}

std::array<std::string_view, 3> value_names(System system)
{
    return conversion::system_row(number_of(system, "value_names", "system")).letters;
}

bool in_range(System system, std::array<double, 3> values)
{
    return conversion::in_range(number_of(system, "in_range", "system"), values[0], values[1],
                                values[2]);
}

Conversion convert(System source, System target, std::array<double, 3> values)
{
    // The order in which the two number_of calls run is unspecified, so when both systems are bad,
    // which one the message names is unspecified too.
    const conversion::CycleResult result = conversion::run_cycle(
        number_of(source, "convert", "source"), number_of(target, "convert", "target"), values[0],
        values[1], values[2]);
    // The aggregate is filled in member order (target, uv_prime, sample, hex, wavelength, purity,
    // fitted); uv_prime starts empty and is filled below only when the cycle gave u′ and v′.
    Conversion conversion{result.target, std::nullopt,  result.sample, result.sample_color(),
                          result.dw,     result.purity, result.fitted};
    if (result.uv) {
        conversion.uv_prime = std::array<double, 2>{result.uv->u, result.uv->v};
    }
    return conversion;
}

void convert_many(System source, System target, std::span<const std::array<double, 3>> in,
                  std::span<std::array<double, 3>> out, unsigned threads)
{
    // Both systems and the lengths are checked before split, so a bad argument throws before any
    // thread starts.
    const int from = number_of(source, "convert_many", "source");
    const int to = number_of(target, "convert_many", "target");
    check_lengths("convert_many", "in", in.size(), "out", out.size());
    split(in.size(), threads, [&](std::size_t begin, std::size_t end) {
        // Each part converts its own contiguous slice, so `out` equal to `in` is written only
        // where it has already been read.
        conversion::target_values(from, to, in.subspan(begin, end - begin),
                                  out.subspan(begin, end - begin));
    });
}

Wavelength dominant_wavelength(double x, double y) noexcept
{
    const colorimetry::DominantWavelength dw =
        colorimetry::dominant_wavelength({x, y}, colorimetry::d65_white());
    return {dw.wavelength_nm, dw.purity};
}

std::optional<std::array<std::uint8_t, 3>> parse_hex(std::string_view text) noexcept
{
    const std::variant<text::RgbBytes, text::HexFault> parsed = text::parse_hex_colour(text);
    // The kind of HexFault is dropped; callers see only an empty result.
    if (const auto* bytes = std::get_if<text::RgbBytes>(&parsed)) {
        return *bytes;
    }
    return std::nullopt;
}

std::string hex_text(std::array<std::uint8_t, 3> rgb)
{
    return text::hex_colour_text(rgb);
}

double delta_e_76(Lab reference, Lab sample) noexcept
{
    return colorimetry::delta_e_76(vec(reference), vec(sample));
}

double delta_e_94(Lab reference, Lab sample) noexcept
{
    return colorimetry::delta_e_94(vec(reference), vec(sample));
}

double delta_e_2000(Lab first, Lab second) noexcept
{
    return colorimetry::delta_e_2000(vec(first), vec(second));
}

void delta_e_76(std::span<const Lab> reference, std::span<const Lab> sample, std::span<double> out,
                unsigned threads)
{
    differences<colorimetry::delta_e_76>("delta_e_76", reference, sample, out, threads);
}

void delta_e_94(std::span<const Lab> reference, std::span<const Lab> sample, std::span<double> out,
                unsigned threads)
{
    differences<colorimetry::delta_e_94>("delta_e_94", reference, sample, out, threads);
}

void delta_e_2000(std::span<const Lab> first, std::span<const Lab> second, std::span<double> out,
                  unsigned threads)
{
    differences<colorimetry::delta_e_2000>("delta_e_2000", first, second, out, threads);
}

std::string format_value(double value, int decimals)
{
    // Checked here so that text::format_fixed is only ever given 0 to 17 decimals.
    if (decimals < 0 || decimals > 17) {
        throw std::invalid_argument("tintora::format_value: decimals must be 0 to 17, not " +
                                    std::to_string(decimals));
    }
    return text::format_fixed(value, decimals);
}

std::string_view library_version() noexcept
{
    // This is the version compiled into the library, which can differ from the header's `version`
    // that the program was built with.
    return version;
}

}  // namespace v1
}  // namespace tintora
