// SPDX-License-Identifier: MIT
#include "query/parse_decimal.h"

namespace kwinifile {
namespace {
bool IsSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// text past its white space.
const unsigned char* PastSpace(const char* text) {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (IsSpace(*at)) ++at;
    return at;
}

bool IsSign(unsigned char c) { return c == '-' || c == '+'; }
}  // namespace

bool ReadsDigits(const char* text) {
    const unsigned char* at = PastSpace(text);
    return IsDigit(at[IsSign(*at) ? 1 : 0]);
}

std::int32_t ParseDecimal(const char* text) {
    const unsigned char* at = PastSpace(text);
    const bool negative = *at == '-';
    if (IsSign(*at)) ++at;

    std::uint32_t magnitude = 0;
    bool overflow = false;
    for (; IsDigit(*at); ++at) {
        const std::uint32_t digit = *at - '0';
        if (magnitude > (0xFFFFFFFFu - digit) / 10) overflow = true;
        if (!overflow) magnitude = magnitude * 10 + digit;
    }

    if (negative) {
        if (overflow || magnitude > 0x80000000u) return INT32_MIN;
        return static_cast<std::int32_t>(0u - magnitude);
    }
    if (overflow || magnitude > 0x7FFFFFFFu) return INT32_MAX;
    return static_cast<std::int32_t>(magnitude);
}

}  // namespace kwinifile
