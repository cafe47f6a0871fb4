/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_PARSE_DECIMAL_H
#define KWINIFILE_QUERY_PARSE_DECIMAL_H

#include <cstdint>

namespace kwinifile {

// Converts NUL-terminated text to a signed 32-bit number, base 10 only and
// independent of any locale: white space (0x09 to 0x0D, 0x20) is skipped,
// then one optional "+" or "-", then digits up to the first non-digit.
// No digits give 0. A magnitude beyond the range (with or without a minus)
// clamps to INT32_MAX or INT32_MIN. Never fails.
std::int32_t ParseDecimal(const char* text);

// True when ParseDecimal reads a digit of text: after the white space and
// the one sign it skips, a digit. False when text reads as 0 for want of
// digits.
bool ReadsDigits(const char* text);

}  // namespace kwinifile

#endif
