#ifndef KWINIFILE_QUERY_LOCATE_VALUE_H
#define KWINIFILE_QUERY_LOCATE_VALUE_H

#include "platform/platform.h"

#include <cstddef>
#include <string_view>

namespace kwinifile {

// Finds where the value of a key starts in a cached text, whose first NUL is
// at offset length (IniText::searchLength).
//
// sectionPattern is CR LF "[" section "]", keyPattern is CR LF key "=".
// The header h is the first occurrence of sectionPattern; the section ends at
// the first CR LF "[" after h; the key line is the first occurrence of
// keyPattern from h on, and counts only when it begins before that end. The
// key's search stops there, so a missing key costs a scan of its section,
// not of the rest of the text.
//
// Returns the byte after the key's "=", or nullptr when the section or the
// key in it is not found.
const char* LocateValue(const char* text, std::size_t length, std::string_view sectionPattern,
                        std::string_view keyPattern, const platform::LeadByteSet& leadBytes);

// Builds both patterns for section and key and runs LocateValue. Returns
// nullptr also when memory for the patterns runs out.
const char* LookUpValue(const char* text, std::size_t length, const char* section, const char* key,
                        const platform::LeadByteSet& leadBytes);

}  // namespace kwinifile

#endif
