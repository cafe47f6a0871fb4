#include "query/locate_value.h"

#include "query/substring_search.h"

#include <algorithm>
#include <memory>
#include <new>

namespace kwinifile {
namespace {

// prefix + name + suffix on the heap, or nullptr when memory runs out.
std::unique_ptr<char[]> BuildPattern(std::string_view prefix, std::string_view name,
                                     std::string_view suffix) {
    std::unique_ptr<char[]> pattern(
        new (std::nothrow) char[prefix.size() + name.size() + suffix.size() + 1]);
    if (!pattern) return pattern;
    char* at = pattern.get();
    at = std::copy(prefix.begin(), prefix.end(), at);
    at = std::copy(name.begin(), name.end(), at);
    at = std::copy(suffix.begin(), suffix.end(), at);
    *at = '\0';
    return pattern;
}

}  // namespace

const char* LocateValue(const char* text, std::size_t length, std::string_view sectionPattern,
                        std::string_view keyPattern, const platform::LeadByteSet& leadBytes) {
    const std::size_t header = FindInText(text, length, 0, kNotFound, sectionPattern, leadBytes);
    if (header == kNotFound) return nullptr;
    // From header + 1, so that the section's own header is not its end.
    const std::size_t nextHeader =
        FindInText(text, length, header + 1, kNotFound, "\r\n[", leadBytes);
    // A key line beginning at or after the next header never counts, so its
    // search ends there; one that begins before may run on past it, as a key
    // that itself holds CR LF "[" does.
    const std::size_t keyLine = FindInText(text, length, header, nextHeader, keyPattern, leadBytes);
    if (keyLine == kNotFound) return nullptr;
    return text + keyLine + keyPattern.size();
}

const char* LookUpValue(const char* text, std::size_t length, const char* section, const char* key,
                        const platform::LeadByteSet& leadBytes) {
    const std::string_view sectionName(section);
    const std::string_view keyName(key);
    const std::unique_ptr<char[]> sectionPattern = BuildPattern("\r\n[", sectionName, "]");
    const std::unique_ptr<char[]> keyPattern = BuildPattern("\r\n", keyName, "=");
    if (!sectionPattern || !keyPattern) return nullptr;
    return LocateValue(text, length, {sectionPattern.get(), sectionName.size() + 4},
                       {keyPattern.get(), keyName.size() + 3}, leadBytes);
}

}  // namespace kwinifile
