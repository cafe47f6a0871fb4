#ifndef KWINIFILE_QUERY_FIND_VALUE_H
#define KWINIFILE_QUERY_FIND_VALUE_H

#include "cache/ini_text.h"

namespace kwinifile {

// The first step of every query: the open file's text from the registry, then
// the start of key's value in section. *text keeps the bytes alive for the
// caller even if another thread closes the file meanwhile.
//
// Returns the byte after the key's "=", or nullptr when the name is not open,
// the section or key is not found, or memory runs out.
const char* FindValue(const char* fileName, const char* section, const char* key, IniText* text);

}  // namespace kwinifile

#endif
