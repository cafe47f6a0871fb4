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

    location.header = FindInText(text, length, 0, kNotFound, sectionPattern.view(), leadBytes);
    if (location.header == kNotFound) return location;
    // From header + 1, so that the section's own header is not its end.
    const std::size_t nextHeader =
        FindInText(text, length, location.header + 1, kNotFound, "\r\n[", leadBytes);
    // A key line beginning at or after the next header never counts, so its
    // search ends there; one that begins before may run on past it, as a key
    // that itself holds CR LF "[" does.
    location.keyLine =
        FindInText(text, length, location.header, nextHeader, keyPattern.view(), leadBytes);
    if (location.keyLine == kNotFound) {
        location.nextHeader = nextHeader;
        return location;
    }
    location.value = location.keyLine + keyPattern.size;
    return location;
}

}  // namespace kwinifile
