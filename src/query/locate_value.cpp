// SPDX-License-Identifier: MIT
#include "query/locate_value.h"

#include <cstring>
#include <memory>
#include <new>

namespace kwinifile {
namespace {

// A search pattern on the heap: the searches take its size, so it needs no
// terminator.
struct Pattern {
    std::unique_ptr<char[]> bytes;  // nullptr when memory ran out
    std::size_t size;

    std::string_view view() const { return {bytes.get(), size}; }
};

// prefix + name + suffix. The constant ends are copied by fixed-size
// stores, the name a byte at a time: the filters read single bytes of the
// pattern at once, which a processor forwards from byte stores but stalls
// on when they come from a library copy's wide ones.
template <std::size_t kPrefixSize, std::size_t kSuffixSize>
Pattern BuildPattern(const char (&prefix)[kPrefixSize], const char* name,
                     const char (&suffix)[kSuffixSize]) {
    constexpr std::size_t kPrefix = kPrefixSize - 1;  // without the literals' terminators
    constexpr std::size_t kSuffix = kSuffixSize - 1;
    const std::size_t nameSize = std::strlen(name);
    Pattern pattern{nullptr, kPrefix + nameSize + kSuffix};
    pattern.bytes.reset(new (std::nothrow) char[pattern.size]);
    if (!pattern.bytes) return pattern;
    char* at = pattern.bytes.get();
    std::memcpy(at, prefix, kPrefix);
    char* to = at + kPrefix;
    for (const char* from = name; *from != '\0'; ++from) *to++ = *from;
    std::memcpy(at + kPrefix + nameSize, suffix, kSuffix);
    return pattern;
}

}  // namespace

ValueLocation LocateValue(const char* text, std::size_t length, const char* section,
                          const char* key, const platform::LeadByteSet& leadBytes) {
    ValueLocation location;
    const Pattern sectionPattern = BuildPattern("\r\n[", section, "]");
    const Pattern keyPattern = BuildPattern("\r\n", key, "=");
    if (!sectionPattern.bytes || !keyPattern.bytes) return location;

    const SectionAndKey found = FindSectionAndKey(text, length, sectionPattern.view(),
                                                  keyPattern.view(), leadBytes);
    location.header = found.header;
    location.nextHeader = found.nextHeader;
    location.keyLine = found.keyLine;
    if (found.keyLine != kNotFound) location.value = found.keyLine + keyPattern.size;
    return location;
}

}  // namespace kwinifile
