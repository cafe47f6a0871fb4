#include "scan/substring_search.h"

#include "scan/pair_scan.h"

#include <algorithm>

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

// The two bytes of pattern that filter candidates: the rarest (the last of
// equals, as names differ most at their ends), then the rarest of the rest,
// the farthest from the first among equals. Any two bytes give the same
// answers, since every candidate is compared whole; the choice only decides
// how many candidates there are.
BytePair ChooseFilterPair(std::string_view pattern) {
    const auto rank = [&](std::size_t i) -> std::size_t {
        return kCommonness.rank[static_cast<unsigned char>(pattern[i])];
    };
    const std::size_t size = pattern.size();
    std::size_t first = 0;
    std::size_t firstRank = rank(0);
    for (std::size_t i = 1; i < size; ++i) {
        const std::size_t r = rank(i);
        if (r <= firstRank) {
            first = i;
            firstRank = r;
        }
    }
    // Lower is better: the rank first, then the distance from first.
    std::size_t second = first;
    std::size_t best = static_cast<std::size_t>(-1);
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t score = rank(i) * size + size - (i > first ? i - first : first - i);
        if (i != first && score < best) {
            second = i;
            best = score;
        }
    }
    return BytePair{pattern[first], pattern[second], first, second};
}

// Whether pattern stands at text + at; the filter's bytes have matched, and
// most candidates differ within a few bytes, which a loop finds sooner than
// a call would.
bool MatchesAt(const char* text, std::size_t at, std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (text[at + i] != pattern[i]) return false;
    }
    return true;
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
    const PairScanFunction scan = BestPairScanner().scan;
    std::size_t characterStart = start;
    for (std::size_t from = start; from < end;) {
        const std::size_t at = scan(text, from, end, pair);
        if (at == end) break;
        if (MatchesAt(text, at, pattern)) {
            if (!leadBytes.any || BeginsCharacter(text, characterStart, at, leadBytes)) return at;
            characterStart = at + 1;  // at is the trail byte of the character before it
        }
        from = at + 1;
    }
    return kNotFound;
}

std::size_t FindFirstNul(const char* bytes, std::size_t size) {
    return BestPairScanner().findNul(bytes, size);
}

}  // namespace kwinifile
