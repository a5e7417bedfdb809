#include "cli/requests/fields.hpp"

namespace tintora::cli {
namespace {

constexpr std::size_t skip_blanks(std::string_view s, std::size_t i)
{
    while (i < s.size() && class_of(s[i]) == blank) {
        ++i;
    }
    return i;
}

}  // namespace

Fields split_fields(std::string_view line) noexcept
{
    Fields fields;
    const char* p = line.data();
    const char* const end = p + line.size();
    const auto skip = [&p, end] { p += skip_blanks(std::string_view(p, end - p), 0); };
    const auto add = [&fields](const char* first, const char* last) {
        if (fields.count < max_fields) {
            fields.text[fields.count] = {first, static_cast<std::size_t>(last - first)};
        }
        ++fields.count;
    };
    skip();
    while (p != end) {
        const char* const start = p;
        while (p != end && class_of(*p) == other) {
            ++p;
        }
        add(start, p);
        skip();
        if (p != end && *p == ',') {
            ++p;
            skip();
            if (p == end) {
                add(p, p);  // a comma at the end leaves an empty last field
            }
        }
    }
    return fields;
}

bool is_skipped_line(std::string_view line) noexcept
{
    const std::size_t i = skip_blanks(line, 0);
    return i == line.size() || line[i] == '#';
}

}  // namespace tintora::cli
