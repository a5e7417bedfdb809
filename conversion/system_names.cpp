#include "conversion/system_names.hpp"

#include "conversion/systems.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tintora::conversion {
namespace {

// A text of up to eight bytes, packed into one integer (first byte lowest) in lower case, so
// that a lookup costs a few integer comparisons: the batch converter looks up two names a line.
// The length is compared as well, so padding and NUL bytes cannot be confused.
constexpr std::size_t max_key_length = 8;

constexpr std::uint64_t key_of(std::string_view text)
{
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        key |= std::uint64_t{static_cast<unsigned char>(lower)} << (8 * i);
    }
    return key;
}

// The bytes of a text of 1 to 8 bytes, packed as key_of packs them but in their own case,
// placed without a loop whose length varies: two overlapping loads of four bytes, or the first,
// middle and last byte of a shorter text.
std::uint64_t packed_bytes(std::string_view text)
{
    const auto byte = [&text](std::size_t i) {
        return std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    };
    const std::size_t n = text.size();
    std::uint64_t raw = 0;
    if (n >= 4) {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        std::memcpy(&head, text.data(), sizeof head);
        std::memcpy(&tail, text.data() + n - 4, sizeof tail);
        if constexpr (std::endian::native == std::endian::little) {
            raw = head | std::uint64_t{tail} << (8 * (n - 4));
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                raw |= byte(i);
            }
        }
    } else if (n > 0) {
        raw = byte(0) | byte(n / 2) | byte(n - 1);
    }
    return raw;
}

// The key of packed bytes: the bytes A to Z of all eight at once get the bit that makes them
// a to z; no other byte changes.
std::uint64_t runtime_key_of(std::uint64_t raw)
{
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t high = 0x8080808080808080;
    const std::uint64_t low7 = raw & ~high;                   // each byte below 0x80: no carries
    const std::uint64_t from_a = low7 + ones * (0x80 - 'A');  // high bit: byte >= 'A'
    const std::uint64_t past_z = low7 + ones * (0x80 - 'Z' - 1);  // high bit: byte > 'Z'
    const std::uint64_t upper = from_a & ~past_z & ~raw & high;   // ASCII 'A' to 'Z' only
    return raw | (upper >> 2);                                    // 0x80 >> 2 is the case bit
}

struct Entry {
    std::size_t length;
    std::uint64_t key;
    int number;
};

// The table's names, then the short forms people type in scripts (the names without the
// asterisks, LCh for LCh(ab) and the polar forms without parentheses), then the numbers "1" to
// "9".
constexpr std::array<std::pair<std::string_view, int>, 5> aliases{{
    {"Lab", system_no::lab},
    {"Luv", system_no::luv},
    {"LCh", system_no::lch_ab},
    {"LChab", system_no::lch_ab},
    {"LChuv", system_no::lch_uv},
}};

constexpr auto entries = [] {
    std::array<Entry, 2 * all_system_count + aliases.size()> e{};
    std::size_t n = 0;
    for (const ColourSystem& row : all_systems) {
        e[n++] = {row.name.size(), key_of(row.name), row.number};
    }
    for (const auto& [name, number] : aliases) {
        e[n++] = {name.size(), key_of(name), number};
    }
    for (const ColourSystem& row : all_systems) {
        const char digit = static_cast<char>('0' + row.number);
        e[n++] = {1, key_of({&digit, 1}), row.number};
    }
    return e;
}();

constexpr bool names_fit_keys()
{
    for (const Entry& e : entries) {
        if (e.length > max_key_length) {
            return false;
        }
    }
    return true;
}
static_assert(names_fit_keys());

// A perfect hash: a multiplier under which the keys' top six bits differ for every entry, so
// that a lookup reads one slot of 64 and compares once. Found when compiled.
constexpr unsigned hash_bits = 6;
constexpr std::size_t slot_of(std::uint64_t key, std::uint64_t multiplier)
{
    return static_cast<std::size_t>((key * multiplier) >> (64 - hash_bits));
}

// Candidates from SplitMix64, odd: neighbouring multipliers would move the top bits together.
constexpr std::uint64_t candidate(std::uint64_t n)
{
    std::uint64_t z = n * 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return (z ^ (z >> 31)) | 1;
}

constexpr std::uint64_t hash_multiplier = [] {
    for (std::uint64_t n = 1;; ++n) {
        const std::uint64_t multiplier = candidate(n);
        std::array<bool, std::size_t{1} << hash_bits> taken{};
        bool distinct = true;
        for (const Entry& e : entries) {
            distinct = distinct && !taken[slot_of(e.key, multiplier)];
            taken[slot_of(e.key, multiplier)] = true;
        }
        if (distinct) {
            return multiplier;
        }
    }
}();

// Each entry in its slot; the others have no length, key or number, and match no text a
// lookup gets this far with.
constexpr auto slots = [] {
    std::array<Entry, std::size_t{1} << hash_bits> s{};
    for (const Entry& e : entries) {
        s[slot_of(e.key, hash_multiplier)] = e;
    }
    return s;
}();

}  // namespace

// system_from_packed tells the digits "1" to "9" without the table: they must be there, each
// naming its own number, and no tenth system may need a digit of its own.
static_assert(all_system_count == 9);
static_assert([] {
    for (int number = 1; number <= all_system_count; ++number) {
        const char digit = static_cast<char>('0' + number);
        const Entry& e = slots[slot_of(key_of({&digit, 1}), hash_multiplier)];
        if (e.length != 1 || e.number != number) {
            return false;
        }
    }
    return true;
}());

int system_from_packed_name(std::uint64_t bytes, std::size_t length) noexcept
{
    if (length == 0 || length > max_key_length) {
        return 0;  // and the empty slots, whose length is 0, match nothing
    }
    const std::uint64_t key = runtime_key_of(bytes);
    const Entry& e = slots[slot_of(key, hash_multiplier)];
    return e.length == length && e.key == key ? e.number : 0;
}

std::optional<int> system_from_text(std::string_view text) noexcept
{
    if (text.size() > max_key_length) {
        return std::nullopt;
    }
    const int number = system_from_packed(packed_bytes(text), text.size());
    return number != 0 ? std::optional<int>(number) : std::nullopt;
}

}  // namespace tintora::conversion
