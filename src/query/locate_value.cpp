// SPDX-License-Identifier: MIT
#include "query/locate_value.h"

#include <cstring>

namespace kwinifile {
namespace {

constexpr char kSectionPrefix[] = "\r\n[";
constexpr char kSectionSuffix[] = "]";
constexpr char kKeyPrefix[] = "\r\n";
constexpr char kKeySuffix[] = "=";

// The bytes of a pattern around its name, without the literals' terminators.
template <std::size_t kSize>
constexpr std::size_t Fixed(const char (&)[kSize]) {
    return kSize - 1;
}

// prefix + name + suffix at to; returns the end.
// The fixed ends are copied by fixed-size stores, the name a byte at a time:
// the filters read single bytes of the pattern at once, which a processor
// forwards from byte stores but stalls on when they come from a library
// copy's wide ones.
template <std::size_t kPrefixSize, std::size_t kSuffixSize>
char* PutPattern(char* to, const char (&prefix)[kPrefixSize], const char* name,
                 const char (&suffix)[kSuffixSize]) {
    std::memcpy(to, prefix, Fixed(prefix));
    to += Fixed(prefix);
    for (const char* from = name; *from != '\0'; ++from) *to++ = *from;
    std::memcpy(to, suffix, Fixed(suffix));
    return to + Fixed(suffix);
}

// Both patterns of one query, one after the other and without terminators
// (the searches take their sizes): in the object itself when they fit
// kPatternBytesOnStack, else in one block on the heap, freed with the object.
class QueryPatterns {
public:
    // key: nullptr for the section's pattern alone.
    QueryPatterns(const char* section, const char* key)
        : sectionSize_(Fixed(kSectionPrefix) + std::strlen(section) + Fixed(kSectionSuffix)),
          keySize_(key == nullptr ? 0 : Fixed(kKeyPrefix) + std::strlen(key) + Fixed(kKeySuffix)) {
        const std::size_t size = sectionSize_ + keySize_;
        bytes_ = size <= sizeof onStack_
                     ? onStack_
                     : static_cast<char*>(platform::theHeap.allocate(size));
        if (bytes_ == nullptr) return;
        char* const keyAt = PutPattern(bytes_, kSectionPrefix, section, kSectionSuffix);
        if (key != nullptr) PutPattern(keyAt, kKeyPrefix, key, kKeySuffix);
    }
    ~QueryPatterns() {
        if (bytes_ != onStack_) platform::theHeap.release(bytes_);
    }
    QueryPatterns(const QueryPatterns&) = delete;
    QueryPatterns& operator=(const QueryPatterns&) = delete;

    // False when the patterns did not fit and memory for them ran out.
    bool built() const { return bytes_ != nullptr; }
    std::string_view section() const { return {bytes_, sectionSize_}; }
    std::string_view key() const { return {bytes_ + sectionSize_, keySize_}; }

private:
    std::size_t sectionSize_;
    std::size_t keySize_;
    char* bytes_;
    char onStack_[kPatternBytesOnStack];
};

}  // namespace

ValueLocation LocateValue(const char* text, std::size_t length, const char* section,
                          const char* key, const platform::LeadByteSet& leadBytes) {
    const QueryPatterns patterns(section, key);
    if (!patterns.built()) return ValueLocation{};
    const SectionAndKey found =
        FindSectionAndKey(text, length, patterns.section(), patterns.key(), leadBytes);
    if (found.keyLine == kNotFound) return ValueLocation{found};
    return ValueLocation{found, found.keyLine + patterns.key().size()};
}

std::size_t LocateHeader(const char* text, std::size_t length, const char* section,
                         const platform::LeadByteSet& leadBytes) {
    const QueryPatterns patterns(section, nullptr);
    if (!patterns.built()) return kNotFound;
    return FindInText(text, length, 0, kNotFound, patterns.section(), leadBytes);
}

}  // namespace kwinifile
