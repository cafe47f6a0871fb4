/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_SCAN_SUBSTRING_SEARCH_H
#define KWINIFILE_SCAN_SUBSTRING_SEARCH_H

#include "platform/lead_byte_set.h"
#include "scan/search_kernel.h"

#include <cstddef>
#include <string_view>

namespace kwinifile {

// Returns the offset in text of the first occurrence of pattern that begins
// at or after start and before limit, or kNotFound. text[length] is a NUL,
// and the searchable text is the bytes before the first NUL at or before it:
// a match lies wholly before that NUL. The searches find that NUL among the
// bytes they read anyway, so no one needs to look for it beforehand. start
// must not lie past the first NUL; limit may be anything, kNotFound for no
// limit. A match that begins before limit may run on past it. pattern is not
// empty and holds no NUL. Reads nothing outside text[0, length].
//
// With lead bytes in leadBytes, candidates advance a character at a time from
// start (a lead byte and the byte after it being one character), so a match
// never begins on a trail byte. A lead byte just before the NUL counts as
// one byte, so a character never reaches past the end.
std::size_t FindInText(const char* text, std::size_t length, std::size_t start, std::size_t limit,
                       std::string_view pattern, const platform::LeadByteSet& leadBytes);

// In a text as FindInText takes it, the first occurrence of sectionPattern
// (CR LF "[" name "]") from the start, then from the byte after it the first
// CR LF "[", and from that header the first occurrence of keyPattern
// (CR LF name "="), which counts only when it begins before that CR LF "[",
// each searched as FindInText does. The section's end and the key are
// looked for in one scan that stops at the first of them, so a query reads
// its section once. Reads nothing outside text[0, length].
SectionAndKey FindSectionAndKey(const char* text, std::size_t length,
                                std::string_view sectionPattern, std::string_view keyPattern,
                                const platform::LeadByteSet& leadBytes);

// The two searches by a given kernel rather than the fastest, so that the
// tests can hold every kernel to the same answers.
std::size_t FindInTextWith(const SearchKernel& kernel, const char* text, std::size_t length,
                           std::size_t start, std::size_t limit, std::string_view pattern,
                           const platform::LeadByteSet& leadBytes);
SectionAndKey FindSectionAndKeyWith(const SearchKernel& kernel, const char* text,
                                    std::size_t length, std::string_view sectionPattern,
                                    std::string_view keyPattern,
                                    const platform::LeadByteSet& leadBytes);

}  // namespace kwinifile

#endif
