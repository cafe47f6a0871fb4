/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_LOCATE_VALUE_H
#define KWINIFILE_QUERY_LOCATE_VALUE_H

#include "platform/platform.h"
#include "scan/substring_search.h"

#include <cstddef>

namespace kwinifile {

// Where one lookup went in a cached text: offsets from the text's start,
// kNotFound for what it did not find. The searches' own offsets (the header,
// the line that ended the section, the key line) come as they found them;
// the library takes only value, and kwini explains a lookup from all of
// them.
struct ValueLocation : SectionAndKey {
    // The byte after the key line's "=".
    std::size_t value = kNotFound;

    bool found() const { return value != kNotFound; }
};

// Both patterns of a query together take this many bytes or fewer on the
// query's own stack; longer names put them on the heap. 256 holds a section
// and a key of some 120 bytes each, far beyond the names INI files use,
// while costing a thread's stack no more than a small buffer of its own
// would (a thread's stack is 64 KiB and up on every system served), and
// nothing in a query calls deeper than the search.
constexpr std::size_t kPatternBytesOnStack = 256;

// Looks up key in section of a cached text whose frame ends with a NUL at
// offset length (IniText::searchLength), under leadBytes; the text ends at its
// first NUL, as for FindInText.
//
// The header is the first occurrence of CR LF "[" section "]"; the section
// ends at the first CR LF "[" after the header; the key line is the first
// occurrence of CR LF key "=" from the header on, and counts only when it
// begins before that end. One scan looks for the end and the key together
// and stops at the first, so a query costs a scan of its section, not of the
// rest of the text. section and key are NUL-terminated. The two patterns are
// built for this call, together on the stack when their
// 7 + strlen(section) + strlen(key) bytes fit kPatternBytesOnStack, else on
// the heap.
//
// Returns what was found; nothing is found when memory for patterns on the
// heap runs out.
ValueLocation LocateValue(const char* text, std::size_t length, const char* section,
                          const char* key, const platform::LeadByteSet& leadBytes);

// The offset of the CR LF before section's first header in a text as
// LocateValue takes it, or kNotFound, found as LocateValue finds it. The
// pattern is on the stack when its 4 + strlen(section) bytes fit
// kPatternBytesOnStack, else on the heap; nothing is found when memory for
// it runs out.
std::size_t LocateHeader(const char* text, std::size_t length, const char* section,
                         const platform::LeadByteSet& leadBytes);

}  // namespace kwinifile

#endif
