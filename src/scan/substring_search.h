#ifndef KWINIFILE_SCAN_SUBSTRING_SEARCH_H
#define KWINIFILE_SCAN_SUBSTRING_SEARCH_H

#include "platform/platform.h"

#include <cstddef>
#include <string_view>

namespace kwinifile {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Returns the offset in text of the first occurrence of pattern that begins
// at or after start and before limit, or kNotFound. The text is the length
// bytes before its first NUL (text[length] is that NUL): a match lies wholly
// before it. start must not exceed length; limit may be anything, kNotFound
// for no limit. A match that begins before limit may run on past it. pattern
// is not empty and holds no NUL.
//
// With lead bytes in leadBytes, candidates advance a character at a time from
// start (a lead byte and the byte after it being one character), so a match
// never begins on a trail byte. A lead byte just before the NUL counts as
// one byte, so a character never reaches past the end.
std::size_t FindInText(const char* text, std::size_t length, std::size_t start, std::size_t limit,
                       std::string_view pattern, const platform::LeadByteSet& leadBytes);

// Returns the offset of the first NUL in bytes[0, size), or size when there
// is none.
std::size_t FindFirstNul(const char* bytes, std::size_t size);

}  // namespace kwinifile

#endif
