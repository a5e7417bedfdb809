/*
 * Splits a batch line into fields using the byte classes of fields.hpp, and tells lines that carry
 * no request.
 */
#include "cli/requests/fields.hpp"

namespace tintora::cli {

Fields split_fields(std::string_view line) noexcept
{
    Fields fields;
    const char* p = line.data();
    const char* const end = p + line.size();
    const auto skip = [&p, end] { p = skip_blanks(p, end); };
    const auto add = [&fields](const char* first, const char* last) {
        // Only eight fields are kept, but every field is counted, so the readers still refuse a
        // longer line by its count.
        if (fields.count < max_fields) {
            fields.text[fields.count] = {first, static_cast<std::size_t>(last - first)};
        }
        ++fields.count;
    };
    skip();
    while (p != end) {
        const char* const start = p;
        // A field may be empty when a comma comes first: ",," gives three empty fields.
        while (p != end && class_of(*p) == other) {
            ++p;
        }
        add(start, p);
        skip();
        // Only one comma is taken per separator, so in "1,,3" the second comma starts an empty
        // field.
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
    const char* const end = line.data() + line.size();
    const char* const first = skip_blanks(line.data(), end);
    return first == end || *first == '#';
}

}  // namespace tintora::cli
