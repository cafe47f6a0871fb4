#include "query/locate_value.h"

#include <algorithm>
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

// prefix + name + suffix.
Pattern BuildPattern(std::string_view prefix, std::string_view name, std::string_view suffix) {
    Pattern pattern{nullptr, prefix.size() + name.size() + suffix.size()};
    pattern.bytes.reset(new (std::nothrow) char[pattern.size]);
    if (!pattern.bytes) return pattern;
    char* at = pattern.bytes.get();
    at = std::copy(prefix.begin(), prefix.end(), at);
    at = std::copy(name.begin(), name.end(), at);
    std::copy(suffix.begin(), suffix.end(), at);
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
