#ifndef KWINIFILE_QUERY_SUBSTRING_SEARCH_H
#define KWINIFILE_QUERY_SUBSTRING_SEARCH_H

#include "platform/platform.h"

#include <cstddef>

namespace kwinifile {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Returns the offset in text of the first occurrence of pattern at or after
// start, or kNotFound. The text ends at its first NUL; start must not lie
// beyond it. pattern is NUL-terminated and not empty.
//
// With lead bytes in leadBytes, candidates advance a character at a time from
// start (a lead byte and the byte after it being one character), so a match
// never begins on a trail byte. A lead byte just before the NUL counts as
// one byte, so the search never steps past the end.
std::size_t FindInText(const char* text, std::size_t start, const char* pattern,
                       const platform::LeadByteSet& leadBytes);

}  // namespace kwinifile

#endif
