#include "text/utf8.hpp"

namespace tintora::text {

std::size_t utf8_sequence_length(std::string_view bytes, std::size_t at) noexcept
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80U) {
        return 1;
    }
    // The range of the second byte narrows for the leads where overlong forms, surrogates or
    // values above U+10FFFF would otherwise slip through (RFC 3629, section 4).
    std::size_t length = 0;
    unsigned char second_low = 0x80U;
    unsigned char second_high = 0xBFU;
    if (lead >= 0xC2U && lead <= 0xDFU) {
        length = 2;
    } else if (lead >= 0xE0U && lead <= 0xEFU) {
        length = 3;
        if (lead == 0xE0U) {
            second_low = 0xA0U;
        } else if (lead == 0xEDU) {
            second_high = 0x9FU;
        }
    } else if (lead >= 0xF0U && lead <= 0xF4U) {
        length = 4;
        if (lead == 0xF0U) {
            second_low = 0x90U;
        } else if (lead == 0xF4U) {
            second_high = 0x8FU;
        }
    } else {
        return 0;  // 0x80-0xC1 (a stray continuation or overlong lead), 0xF5-0xFF
    }
    if (bytes.size() - at < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    if (second < second_low || second > second_high) {
        return 0;
    }
    for (std::size_t k = 2; k < length; ++k) {
        if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0U) != 0x80U) {
            return 0;
        }
    }
    return length;
}

bool is_valid_utf8(std::string_view bytes) noexcept
{
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8_sequence_length(bytes, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace tintora::text
