/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_LOCATE_VALUE_H
#define KWINIFILE_QUERY_LOCATE_VALUE_H

#include "platform/platform.h"
#include "scan/substring_search.h"

#include <cstddef>

namespace kwinifile {

// Where one lookup went in a cached text: offsets from the text's start,
// kNotFound for what it did not find. The library takes only value; kwini
// explains a lookup from all of them.
struct ValueLocation {
    // The CR LF before the section's first header line.
    std::size_t header = kNotFound;
    // When the key is not found in a section that exists: the CR LF before
    // the line that ended the section, kNotFound when it runs to the end of
    // the text. When the key is found this is not searched for and stays
    // kNotFound.
    std::size_t nextHeader = kNotFound;
    // The CR LF before the key's first line within the section.
    std::size_t keyLine = kNotFound;
    // The byte after that line's "=".
    std::size_t value = kNotFound;

    bool found() const { return value != kNotFound; }
};

// Looks up key in section of a cached text whose frame ends with a NUL at
// offset length (IniText::searchLength), under leadBytes; the text ends at its
// first NUL, as for FindInText.
//
// The header is the first occurrence of CR LF "[" section "]"; the section
// ends at the first CR LF "[" after the header; the key line is the first
// occurrence of CR LF key "=" from the header on, and counts only when it
// begins before that end. One scan looks for the end and the key together
// and stops at the first, so a query costs a scan of its section, not of the
// rest of the text. section and key are NUL-terminated; the two patterns are
// built on the heap for this call.
//
// Returns what was found; nothing is found when memory for the patterns
// runs out.
ValueLocation LocateValue(const char* text, std::size_t length, const char* section,
                          const char* key, const platform::LeadByteSet& leadBytes);

}  // namespace kwinifile

#endif
