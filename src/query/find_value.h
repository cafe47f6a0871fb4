#ifndef KWINIFILE_QUERY_FIND_VALUE_H
#define KWINIFILE_QUERY_FIND_VALUE_H

#include "cache/ini_text.h"

namespace kwinifile {

// What the first step of a query found. text keeps the bytes alive for as
// long as the caller holds it, even if another thread closes the file.
struct FoundValue {
    IniText text;
    const char* value = nullptr;  // the byte after the key's "=", or nullptr
};

// The first step of every query: the open file's text from the registry, then
// the start of key's value in section.
//
// Returns the value's start with its text, or value nullptr when the name is
// not open, the section or key is not found, or memory runs out.
FoundValue FindValue(const char* fileName, const char* section, const char* key);

}  // namespace kwinifile

#endif
