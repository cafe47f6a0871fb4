// The lookup done the plain way, as the reference that the fast search and
// lookup are checked against: every candidate position stepped over one
// character at a time, and every search run to the end of the text.
#ifndef KWINIFILE_TEST_SUPPORT_SEARCH_REFERENCE_H
#define KWINIFILE_TEST_SUPPORT_SEARCH_REFERENCE_H

#include "platform/platform.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace kwinifile_test {

constexpr std::size_t kNoMatch = static_cast<std::size_t>(-1);

// The first occurrence of pattern in the C string text at or after start, a
// character start counted from start, or kNoMatch.
inline std::size_t SteppingFind(const char* text, std::size_t start, const char* pattern,
                                const kwinifile::platform::LeadByteSet& leadBytes) {
    const std::size_t length = std::strlen(pattern);
    for (std::size_t at = start; text[at] != '\0';) {
        if (std::strncmp(text + at, pattern, length) == 0) return at;
        const bool twoBytes = leadBytes.any &&
                              leadBytes.isLead[static_cast<unsigned char>(text[at])] &&
                              text[at + 1] != '\0';
        at += twoBytes ? 2 : 1;
    }
    return kNoMatch;
}

// The value's start: the first header, the next line starting with "[" after
// it and the first key line from the header, each searched to the end of the
// text, the key counting only before that next line. nullptr when not found.
inline const char* SteppingLookUp(const char* text, const char* section, const char* key,
                                  const kwinifile::platform::LeadByteSet& leadBytes) {
    const std::string sectionPattern = "\r\n[" + std::string(section) + "]";
    const std::string keyPattern = "\r\n" + std::string(key) + "=";
    const std::size_t header = SteppingFind(text, 0, sectionPattern.c_str(), leadBytes);
    if (header == kNoMatch) return nullptr;
    const std::size_t nextHeader = SteppingFind(text, header + 1, "\r\n[", leadBytes);
    const std::size_t keyLine = SteppingFind(text, header, keyPattern.c_str(), leadBytes);
    if (keyLine == kNoMatch || (nextHeader != kNoMatch && keyLine >= nextHeader)) return nullptr;
    return text + keyLine + keyPattern.size();
}

}  // namespace kwinifile_test

#endif
