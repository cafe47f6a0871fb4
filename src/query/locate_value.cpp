#include "query/locate_value.h"

#include "query/substring_search.h"

#include <cstring>
#include <memory>
#include <new>

namespace kwinifile {
namespace {

// prefix + name + suffix on the heap, or nullptr when memory runs out.
std::unique_ptr<char[]> BuildPattern(const char* prefix, const char* name, const char* suffix) {
    const std::size_t prefixLength = std::strlen(prefix);
    const std::size_t nameLength = std::strlen(name);
    const std::size_t suffixLength = std::strlen(suffix);
    std::unique_ptr<char[]> pattern(
        new (std::nothrow) char[prefixLength + nameLength + suffixLength + 1]);
    if (!pattern) return pattern;
    std::memcpy(pattern.get(), prefix, prefixLength);
    std::memcpy(pattern.get() + prefixLength, name, nameLength);
    std::memcpy(pattern.get() + prefixLength + nameLength, suffix, suffixLength + 1);
    return pattern;
}

}  // namespace

const char* LocateValue(const char* text, const char* sectionPattern, const char* keyPattern,
                        const platform::LeadByteSet& leadBytes) {
    const std::size_t header = FindInText(text, 0, sectionPattern, leadBytes);
    if (header == kNotFound) return nullptr;
    // From header + 1, so that the section's own header is not its end.
    const std::size_t nextHeader = FindInText(text, header + 1, "\r\n[", leadBytes);
    const std::size_t keyLine = FindInText(text, header, keyPattern, leadBytes);
    if (keyLine == kNotFound) return nullptr;
    if (nextHeader != kNotFound && keyLine >= nextHeader) return nullptr;
    return text + keyLine + std::strlen(keyPattern);
}

const char* LookUpValue(const char* text, const char* section, const char* key,
                        const platform::LeadByteSet& leadBytes) {
    const std::unique_ptr<char[]> sectionPattern = BuildPattern("\r\n[", section, "]");
    const std::unique_ptr<char[]> keyPattern = BuildPattern("\r\n", key, "=");
    if (!sectionPattern || !keyPattern) return nullptr;
    return LocateValue(text, sectionPattern.get(), keyPattern.get(), leadBytes);
}

}  // namespace kwinifile
