/* SPDX-License-Identifier: MIT */
// The lookup done the plain way, written from the INI rules as the manual
// states them and sharing no code with the library: line by line, every
// candidate stepped over one character at a time, every search run to the
// end of the text. The search and lookup tests and the fuzzers check the
// library's answers against it.
#ifndef KWINIFILE_TEST_SUPPORT_REFERENCE_LOOKUP_H
#define KWINIFILE_TEST_SUPPORT_REFERENCE_LOOKUP_H

#include "platform/platform.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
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

// Where a lookup lands in the text "\r\n" file "\r\n" that the library
// caches: the CR LF before the section's first header, before the next line
// that begins with "[" (whether or not the key is found), before the key's
// line, and the byte after its "=". kNoMatch for what is not there.
struct ReferenceLocation {
    std::size_t header = kNoMatch;
    std::size_t nextHeader = kNoMatch;
    std::size_t keyLine = kNoMatch;
    std::size_t value = kNoMatch;
};

ReferenceLocation ReferenceLookUp(const std::string& file, const std::string& section,
                                  const std::string& key,
                                  const kwinifile::platform::LeadByteSet& leadBytes);

// The value of key in section of a file holding the bytes file, before
// trailing spaces are removed: every byte after the "=" up to the next CR.
// Nothing when the section or the key is not found.
std::optional<std::string> ReferenceValue(const std::string& file, const std::string& section,
                                          const std::string& key,
                                          const kwinifile::platform::LeadByteSet& leadBytes);

// The number a value of fewer than 32 bytes reads as.
std::int32_t ReferenceNumber(const std::string& value);

}  // namespace kwinifile_test

#endif
