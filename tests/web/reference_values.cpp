// The native library's numbers, which the web tests (tests/web/) hold the WebAssembly's to:
//
//   web_reference convert SOURCE TARGET   doubles in, three a colour; the converted doubles out
//   web_reference conversion SOURCE TARGET  the same in; for each colour eleven doubles out: the
//                                         target's three values, u′ and v′ (nan where none),
//                                         the sample's three bytes, the dominant wavelength, the
//                                         purity and the fit (1 or 0)
//   web_reference format DECIMALS         doubles in; format_value of each out, a line each
//   web_reference parse                   lines in; each read as a value field (the double's
//                                         bits in hex, or "none"), a line each
//
// Doubles travel as raw 8-byte values in the machine's order, as a Float64Array holds them.
#include "text/number_text.hpp"

#include <tintora/tintora.hpp>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<double> read_doubles()
{
    std::vector<double> values;
    double value = 0;
    while (std::fread(&value, sizeof value, 1, stdin) == 1) {
        values.push_back(value);
    }
    return values;
}

tintora::System system_named(const char* name)
{
    const std::optional<tintora::System> system = tintora::system_from_name(name);
    if (!system) {
        std::cerr << "web_reference: unknown system " << name << '\n';
        std::exit(2);
    }
    return *system;
}

int convert(const char* source, const char* target)
{
    const std::vector<double> values = read_doubles();
    std::vector<std::array<double, 3>> in(values.size() / 3);
    for (std::size_t i = 0; i < in.size(); ++i) {
        in[i] = {values[3 * i], values[3 * i + 1], values[3 * i + 2]};
    }
    std::vector<std::array<double, 3>> out(in.size());
    tintora::convert_many(system_named(source), system_named(target), in, out);
    std::fwrite(out.data(), sizeof out[0], out.size(), stdout);
    return 0;
}

int conversion(const char* source, const char* target)
{
    const std::vector<double> values = read_doubles();
    std::vector<double> out;
    for (std::size_t i = 0; i + 2 < values.size(); i += 3) {
        const tintora::Conversion c = tintora::convert(system_named(source), system_named(target),
                                                       {values[i], values[i + 1], values[i + 2]});
        const auto uv = c.uv_prime.value_or(std::array<double, 2>{NAN, NAN});
        out.insert(out.end(), {c.target[0], c.target[1], c.target[2], uv[0], uv[1],
                               static_cast<double>(c.sample[0]), static_cast<double>(c.sample[1]),
                               static_cast<double>(c.sample[2]), c.dominant_wavelength, c.purity,
                               c.fitted ? 1.0 : 0.0});
    }
    std::fwrite(out.data(), sizeof out[0], out.size(), stdout);
    return 0;
}

int format(int decimals)
{
    std::string lines;
    for (double value : read_doubles()) {
        lines += tintora::format_value(value, decimals);
        lines += '\n';
    }
    std::fwrite(lines.data(), 1, lines.size(), stdout);
    return 0;
}

int parse()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        const std::optional<double> value = tintora::text::parse_number(line);
        if (value) {
            std::printf("%016llx\n",
                        static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(*value)));
        } else {
            std::printf("none\n");
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "convert" && argc == 4) {
        return convert(argv[2], argv[3]);
    }
    if (mode == "conversion" && argc == 4) {
        return conversion(argv[2], argv[3]);
    }
    if (mode == "format" && argc == 3) {
        return format(std::atoi(argv[2]));
    }
    if (mode == "parse" && argc == 2) {
        return parse();
    }
    std::cerr << "usage: web_reference convert|conversion SOURCE TARGET | format DECIMALS | "
                 "parse\n";
    return 2;
}
