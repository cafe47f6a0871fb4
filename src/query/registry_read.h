/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_REGISTRY_READ_H
#define KWINIFILE_QUERY_REGISTRY_READ_H

#include "cache/registry.h"

namespace kwinifile {

// The first step of every query, and the query's hold on what it found:
// while this object lives, the bytes that Find hands out stay in place even
// if another thread closes the file meanwhile, so the caller copies the
// value out before letting it go. Files closed meanwhile are freed only
// after it, so keep it only for the query.
class RegistryRead {
public:
    RegistryRead() : mark_(TheRegistry()) {}
    RegistryRead(const RegistryRead&) = delete;
    RegistryRead& operator=(const RegistryRead&) = delete;

    // The open file's text from the registry, then the start of key's value
    // in section: the byte after the key's "=", or nullptr when the name is
    // not open, the section or key is not found, or memory runs out.
    const char* Find(const char* fileName, const char* section, const char* key);

private:
    IniFileRegistry::ReadMark mark_;
};

}  // namespace kwinifile

#endif
