#include "query/substring_search.h"

#include <cstring>

namespace kwinifile {
namespace {

// The double-byte search: only character starts are candidates, counted from
// start, so the loop steps a lead byte together with its trail byte.
std::size_t FindByCharacter(const char* text, std::size_t start, const char* pattern,
                            const platform::LeadByteSet& leadBytes) {
    const std::size_t length = std::strlen(pattern);
    for (std::size_t at = start; text[at] != '\0';) {
        if (text[at] == pattern[0] && std::strncmp(text + at, pattern, length) == 0) return at;
        const bool twoBytes =
            leadBytes.isLead[static_cast<unsigned char>(text[at])] && text[at + 1] != '\0';
        at += twoBytes ? 2 : 1;
    }
    return kNotFound;
}

}  // namespace

std::size_t FindInText(const char* text, std::size_t start, const char* pattern,
                       const platform::LeadByteSet& leadBytes) {
    if (leadBytes.any) return FindByCharacter(text, start, pattern, leadBytes);
    // Every byte is a candidate: the C library's search is exactly that, and fast.
    const char* match = std::strstr(text + start, pattern);
    return match ? static_cast<std::size_t>(match - text) : kNotFound;
}

}  // namespace kwinifile
