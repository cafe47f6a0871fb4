/* SPDX-License-Identifier: MIT */
// The lookup done the plain way, written from the INI rules as the manual
// states them and sharing no code with the library: line by line, every
// candidate stepped over one character at a time, every search run to the
// end of the text. The search and lookup tests and the fuzzers check the
// library's answers against it.
#ifndef KWINIFILE_TEST_SUPPORT_REFERENCE_LOOKUP_H
#define KWINIFILE_TEST_SUPPORT_REFERENCE_LOOKUP_H

#include "platform/lead_byte_set.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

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

// One name of a list, and the CR LF before the line it is listed from, in
// the framed text.
struct ReferenceName {
    std::string name;
    std::size_t line;
};

// The sections of a file holding the bytes file, in the order of their
// first headers: each line that begins with "[" names what follows it up to
// the first "]" of the line, stepped over a character at a time from the
// line's CR LF; a line without one, or with "[]", names nothing.
std::vector<ReferenceName> ReferenceSections(const std::string& file,
                                             const kwinifile::platform::LeadByteSet& leadBytes);

// The keys of section, in line order: each line of the section, from its
// first header's line up to the line that ends it, names the bytes before
// its first "=", unless that is none; each name once, at its first line.
// Nothing when the section is not found.
std::optional<std::vector<ReferenceName>> ReferenceKeys(
    const std::string& file, const std::string& section,
    const kwinifile::platform::LeadByteSet& leadBytes);

// The number a value of fewer than 32 bytes reads as.
std::int32_t ReferenceNumber(const std::string& value);

}  // namespace kwinifile_test

#endif
