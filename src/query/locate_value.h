#ifndef KWINIFILE_QUERY_LOCATE_VALUE_H
#define KWINIFILE_QUERY_LOCATE_VALUE_H

#include "platform/platform.h"

namespace kwinifile {

// Finds where the value of a key starts in a cached text.
//
// sectionPattern is CR LF "[" section "]", keyPattern is CR LF key "=".
// The header h is the first occurrence of sectionPattern; the section ends at
// the first CR LF "[" after h; the key line is the first occurrence of
// keyPattern from h on, and counts only when it lies before that end.
//
// Returns the byte after the key's "=", or nullptr when the section or the
// key in it is not found.
const char* LocateValue(const char* text, const char* sectionPattern, const char* keyPattern,
                        const platform::LeadByteSet& leadBytes);

// Builds both patterns for section and key and runs LocateValue. Returns
// nullptr also when memory for the patterns runs out.
const char* LookUpValue(const char* text, const char* section, const char* key,
                        const platform::LeadByteSet& leadBytes);

}  // namespace kwinifile

#endif
