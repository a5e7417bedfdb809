#include "cli/system_names.hpp"

#include "conversion/systems.hpp"

#include <array>
#include <cstdint>

namespace cli {
namespace {

// A text of up to eight bytes in lower case, packed into one integer, so that a lookup costs
// a few integer comparisons (the batch converter looks up two names a line).
constexpr std::size_t max_key_length = 8;

constexpr std::uint64_t key_of(std::string_view text)
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const unsigned lower =
            c | (static_cast<unsigned>(static_cast<unsigned>(c - 'A') < 26u) << 5);  // A-Z only
        key |= std::uint64_t{lower} << (8 * i);
    }
    return key;
}

// Whether a text has a NUL byte, which would pack like a shorter name's padding.
constexpr bool has_nul(std::string_view text)
{
    bool nul = false;
    for (const char c : text) {
        nul |= c == '\0';
    }
    return nul;
}

struct Entry {
    std::uint64_t key;
    int number;
};

// The table's names, then the names without the asterisks, as people type them in scripts.
constexpr std::size_t alias_count = 2;
constexpr auto entries = [] {
    std::array<Entry, conversion::system_count + alias_count> e{};
    for (std::size_t i = 0; i < conversion::colour_systems.size(); ++i) {
        e[i] = {key_of(conversion::colour_systems[i].name), conversion::colour_systems[i].number};
    }
    e[conversion::system_count] = {key_of("Lab"), conversion::system_no::lab};
    e[conversion::system_count + 1] = {key_of("Luv"), conversion::system_no::luv};
    return e;
}();

constexpr bool names_fit_keys()
{
    for (const conversion::ColourSystem& row : conversion::colour_systems) {
        if (row.name.size() > max_key_length || has_nul(row.name)) {
            return false;
        }
    }
    return true;
}
static_assert(names_fit_keys());

}  // namespace

std::optional<int> system_from_text(std::string_view text) noexcept
{
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '0' + conversion::system_count) {
        return text[0] - '0';
    }
    if (text.empty() || text.size() > max_key_length || has_nul(text)) {
        return std::nullopt;
    }
    const std::uint64_t key = key_of(text);
    for (const Entry& e : entries) {
        if (e.key == key) {
            return e.number;
        }
    }
    return std::nullopt;
}

}  // namespace cli
