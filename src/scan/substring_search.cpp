// SPDX-License-Identifier: MIT
#include "scan/substring_search.h"

#include "scan/kernel_dispatch.h"

namespace kwinifile {
namespace {

// How common a byte is in INI text, in rough classes; lower is rarer. "["
// starts only headers. The bytes that every line or header has (CR, LF, "=",
// "]") rank with the common letters: they stand at the same places on many
// lines, so they tell few positions apart.
constexpr int Commonness(unsigned char c) {
    if (c == '[') return 0;
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return 0;
    if (c >= 0x80) return 4;  // rare in Western files, common in East Asian ones
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return 3;
    if (c == 'e' || c == 't' || c == 'a' || c == 'o' || c == 'i' || c == 'n' || c == 's' ||
        c == 'r' || c == 'l' || c == ' ' || c == '\t')
        return 7;
    if ((c >= 'a' && c <= 'z') || c == '\r' || c == '\n' || c == '=' || c == ']') return 6;
    return 1;  // other punctuation
}

struct CommonnessTable {
    unsigned char rank[256];
};

constexpr CommonnessTable MakeCommonnessTable() {
    CommonnessTable table{};
    for (int c = 0; c < 256; ++c)
        table.rank[c] = static_cast<unsigned char>(Commonness(static_cast<unsigned char>(c)));
    return table;
}

constexpr CommonnessTable kCommonness = MakeCommonnessTable();

std::size_t Rank(std::string_view pattern, std::size_t i) {
    return kCommonness.rank[static_cast<unsigned char>(pattern[i])];
}

// The most bytes looked at at either end of a pattern when choosing its
// filter, so that the choice costs the same for any length. Names differ
// most at their ends, and the library's patterns hold a name after their
// first two bytes.
constexpr std::size_t kEndBytes = 4;

// The two bytes of pattern that filter candidates, among its first and last
// kEndBytes bytes: the rarest (the last of equals), then the rarest of the
// rest, the farthest from the first among equals; the lesser offset first.
// Any two bytes give the same answers, since every candidate is compared
// whole; the choice only decides how many candidates there are.
FilteredPattern Filtered(std::string_view pattern) {
    const std::size_t size = pattern.size();
    std::size_t places[2 * kEndBytes] = {};
    std::size_t count = 0;
    for (std::size_t i = 0; i < kEndBytes && i < size; ++i) places[count++] = i;
    for (std::size_t i = size < 2 * kEndBytes ? kEndBytes : size - kEndBytes; i < size; ++i)
        places[count++] = i;
    const auto rank = [&](std::size_t i) { return Rank(pattern, i); };

    std::size_t first = places[0];
    for (std::size_t n = 1; n < count; ++n) {
        if (rank(places[n]) <= rank(first)) first = places[n];
    }
    // Lower is better: the rank first, then the distance from first.
    std::size_t second = first;
    std::size_t best = static_cast<std::size_t>(-1);
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t i = places[n];
        const std::size_t score = rank(i) * size + size - (i > first ? i - first : first - i);
        if (i != first && score < best) {
            second = i;
            best = score;
        }
    }
    if (second < first) {
        const std::size_t lesser = second;
        second = first;
        first = lesser;
    }
    return FilteredPattern{pattern.data(), size,
                           BytePair{pattern[first], pattern[second], first, second}};
}

// The filters of the lookup's own patterns, from what their shape says
// alone, in a few steps without a loop. A header's "[" is the rarest byte of
// most files; with it goes the rarer end of the name, the last among equals,
// as names differ most at their ends. A key line's filter is the key's first
// byte (or "=" for an empty key: either way offset 2, where a header has its
// "[") and the rarer of its last byte and "=".
FilteredPattern SectionFiltered(std::string_view pattern) {  // CR LF "[" name "]"
    const std::size_t size = pattern.size();
    const std::size_t last = size - 2;
    const std::size_t second = size == 4 || Rank(pattern, 3) < Rank(pattern, last) ? 3 : last;
    return FilteredPattern{pattern.data(), size, BytePair{'[', pattern[second], 2, second}};
}

FilteredPattern KeyFiltered(std::string_view pattern) {  // CR LF name "="
    const std::size_t size = pattern.size();
    if (size == 3) return FilteredPattern{pattern.data(), size, BytePair{'=', '=', 2, 2}};
    const std::size_t last = size - 2;
    const std::size_t second =
        last > 2 && Rank(pattern, last) < Rank(pattern, size - 1) ? last : size - 1;
    return FilteredPattern{pattern.data(), size, BytePair{pattern[2], pattern[second], 2, second}};
}

}  // namespace

std::size_t FindInTextWith(const SearchKernel& kernel, const char* text, std::size_t length,
                           std::size_t start, std::size_t limit, std::string_view pattern,
                           const platform::LeadByteSet& leadBytes) {
    return kernel.find(text, length, start, limit, Filtered(pattern), leadBytes);
}

std::size_t FindInText(const char* text, std::size_t length, std::size_t start, std::size_t limit,
                       std::string_view pattern, const platform::LeadByteSet& leadBytes) {
    return FindInTextWith(BestSearchKernel(length), text, length, start, limit, pattern, leadBytes);
}

SectionAndKey FindSectionAndKeyWith(const SearchKernel& kernel, const char* text,
                                    std::size_t length, std::string_view sectionPattern,
                                    std::string_view keyPattern,
                                    const platform::LeadByteSet& leadBytes) {
    return kernel.findSectionAndKey(text, length, SectionFiltered(sectionPattern),
                                    KeyFiltered(keyPattern), leadBytes);
}

SectionAndKey FindSectionAndKey(const char* text, std::size_t length,
                                std::string_view sectionPattern, std::string_view keyPattern,
                                const platform::LeadByteSet& leadBytes) {
    return BestSearchKernel(length).findSectionAndKey(text, length, SectionFiltered(sectionPattern),
                                                      KeyFiltered(keyPattern), leadBytes);
}

}  // namespace kwinifile
