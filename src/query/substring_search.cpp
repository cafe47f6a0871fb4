#include "query/substring_search.h"

#include "query/pair_scan.h"

#include <algorithm>
#include <cstring>

namespace kwinifile {
namespace {

// How common a byte is in INI text, in rough classes; lower is rarer. "["
// starts only headers. The bytes that every line or header has (CR, LF, "=",
// "]") rank with the common letters: they stand at the same places on many
// lines, so they tell few positions apart.
int Commonness(unsigned char c) {
    if (c == '[') return 0;
    if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return 0;
    if (c >= 0x80) return 4;  // rare in Western files, common in East Asian ones
    if (c >= 'A' && c <= 'Z') return 3;
    if (c >= '0' && c <= '9') return 3;
    if (c >= 'a' && c <= 'z') return std::strchr("etaoinsrl", c) != nullptr ? 7 : 6;
    if (c == '\r' || c == '\n' || c == '=' || c == ']') return 6;
    if (c == ' ' || c == '\t') return 7;
    return 1;  // other punctuation
}

// The two bytes of pattern that filter candidates: the rarest (the last of
// equals, as names differ most at their ends), then the rarest of the rest,
// the farthest from the first among equals.
BytePair ChooseFilterPair(std::string_view pattern) {
    const auto rank = [&](std::size_t i) { return Commonness(static_cast<unsigned char>(pattern[i])); };
    std::size_t first = 0;
    for (std::size_t i = 1; i < pattern.size(); ++i) {
        if (rank(i) <= rank(first)) first = i;
    }
    std::size_t second = first;
    std::size_t secondDistance = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (i == first) continue;
        const std::size_t distance = i > first ? i - first : first - i;
        if (second == first || rank(i) < rank(second) ||
            (rank(i) == rank(second) && distance > secondDistance)) {
            second = i;
            secondDistance = distance;
        }
    }
    return BytePair{pattern[first], pattern[second], first, second};
}

// Whether candidate begins a character, given that known (at most candidate)
// does. A byte that cannot be a lead byte always ends a character, so the
// position after it begins one; from there every lead byte takes the byte
// after it, and candidate begins a character exactly when an even number of
// lead bytes stands between. When the run of lead bytes reaches back to known,
// known is that beginning. The count never goes below known, and the caller
// moves known past each candidate it rejects, so no byte is counted twice.
bool BeginsCharacter(const char* text, std::size_t known, std::size_t candidate,
                     const platform::LeadByteSet& leadBytes) {
    std::size_t at = candidate;
    while (at > known && leadBytes.isLead[static_cast<unsigned char>(text[at - 1])]) --at;
    return (candidate - at) % 2 == 0;
}

}  // namespace

std::size_t FindInText(const char* text, std::size_t length, std::size_t start, std::size_t limit,
                       std::string_view pattern, const platform::LeadByteSet& leadBytes) {
    if (pattern.size() > length - start) return kNotFound;
    // Candidates from which the whole pattern fits before the NUL.
    const std::size_t end = std::min(limit, length - pattern.size() + 1);
    const BytePair pair = ChooseFilterPair(pattern);
    const PairScanFunction scan = BestPairScan();
    std::size_t characterStart = start;
    for (std::size_t from = start; from < end;) {
        const std::size_t at = scan(text, from, end, pair);
        if (at == end) break;
        if (std::memcmp(text + at, pattern.data(), pattern.size()) == 0) {
            if (!leadBytes.any || BeginsCharacter(text, characterStart, at, leadBytes)) return at;
            characterStart = at + 1;  // at is the trail byte of the character before it
        }
        from = at + 1;
    }
    return kNotFound;
}

std::size_t FindFirstNul(const char* bytes, std::size_t size) {
    return BestPairScan()(bytes, 0, size, BytePair{'\0', '\0', 0, 0});
}

}  // namespace kwinifile
