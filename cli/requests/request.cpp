/*
 * Reads a request's fields into a Request. read_request sends a HEX line on before counting
 * fields, as a hex request has three fields, not five. It then checks both system names, source
 * first, and hands the values to read_values. difference.cpp also calls read_values, once per
 * colour at its own first field.
 */
#include "cli/requests/request.hpp"

#include "cli/requests/hex_request.hpp"
#include "conversion/system_names.hpp"
#include "conversion/systems.hpp"
#include "text/number_text.hpp"

namespace tintora::cli {

std::variant<Request, Rejection> read_request(const Fields& fields, bool checked) noexcept
{
    using Kind = Rejection::Kind;
    // The hex test comes before the count, so "HEX RGB #fff" is not refused for lacking five
    // fields.
    if (fields.count != 0 && names_hex_source(fields.text[0])) {
        return read_hex_request(fields);
    }
    if (fields.count != request_fields) {
        return Rejection{.kind = Kind::field_count, .field = fields.count};
    }
    Request request{};
    // The source is read first, so a line with both names unknown is refused at field 0.
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}}) {
        const std::optional<int> system = conversion::system_from_text(fields.text[i]);
        if (!system) {
            return Rejection{.kind = Kind::unknown_system, .field = i, .text = fields.text[i]};
        }
        (i == 0 ? request.source : request.target) = *system;
    }
    if (const std::optional<Rejection> fault =
            read_values(fields, 2, request.source, checked, request.values)) {
        return *fault;
    }
    return request;
}

std::optional<Rejection> read_values(const Fields& fields, std::size_t first, int source,
                                     bool checked, conversion::Triple& values) noexcept
{
    using Kind = Rejection::Kind;
    // field counts over the whole line while value counts within the colour: with first = 2, a
    // fault in the third value gives field 4 and value 2.
    const auto fault = [&](Kind kind, std::size_t i) {
        return Rejection{.kind = kind,
                         .field = first + i,
                         .text = fields.text[first + i],
                         .system = source,
                         .value = i};
    };
    // Every value is parsed before the range test. So "RGB HSV 300 abc 0", when checked, is
    // refused with not_a_number at field 3, not with out_of_range at field 2.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> value = text::parse_number(fields.text[first + i]);
        if (!value) {
            return fault(Kind::not_a_number, i);
        }
        // Values are stored as they are read, so after a fault `values` may hold only part of the
        // colour.
        values[i] = *value;
    }
    if (checked) {
        const auto [k, l, m] = values;
        // first_out_of_range gives the index of the first value that fails, and the fault is
        // placed at that value's field.
        if (const auto outside = conversion::first_out_of_range(source, k, l, m)) {
            return fault(Kind::out_of_range, *outside);
        }
    }
    return std::nullopt;
}

}  // namespace tintora::cli
