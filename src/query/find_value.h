/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_FIND_VALUE_H
#define KWINIFILE_QUERY_FIND_VALUE_H

#include "cache/registry.h"

namespace kwinifile {

// The first step of every query: the open file's text from the registry, then
// the start of key's value in section. The bytes stay in place for as long
// as this object lives, even if another thread closes the file meanwhile, so
// the caller copies the value out before letting it go; files closed
// meanwhile are freed only after it, so keep it only for the query.
class FoundValue {
public:
    FoundValue(const char* fileName, const char* section, const char* key);
    FoundValue(const FoundValue&) = delete;
    FoundValue& operator=(const FoundValue&) = delete;

    // The byte after the key's "=", or nullptr when the name is not open, the
    // section or key is not found, or memory runs out.
    const char* value() const { return value_; }

private:
    IniFileRegistry::ReadMark mark_;
    const char* value_ = nullptr;
};

}  // namespace kwinifile

#endif
