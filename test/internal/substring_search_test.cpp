// The search under single-byte and double-byte code pages: fixed cases, and
// the fast search against a plain stepping search on random texts, patterns
// and lead-byte sets.
#include "scan/substring_search.h"
#include "scan/pair_scan.h"
#include "reference_lookup.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;
using kwinifile::BytePair;
using kwinifile::FindFirstNul;
using kwinifile::FindInText;
using kwinifile::kNotFound;
using kwinifile::PairScanner;
using kwinifile::platform::LeadByteSet;

LeadByteSet SingleByte() { return LeadByteSet{}; }

// The search over a text given as a C string, as the library gets it.
std::size_t Find(const std::string& text, std::size_t start, std::size_t limit, const char* pattern,
                 const LeadByteSet& leadBytes) {
    return FindInText(text.c_str(), std::strlen(text.c_str()), start, limit, pattern, leadBytes);
}

struct SearchCase {
    const char* what;
    std::string text;
    std::size_t start;
    std::size_t limit;
    const char* pattern;
    std::size_t singleByte;
    std::size_t doubleByte;
};

const SearchCase kCases[] = {
    {"first match at or after the start", "xaxa", 1, kNotFound, "xa", 2, 2},
    {"a match at the start", "xaxa", 2, kNotFound, "xa", 2, 2},
    {"no match", "abc", 0, kNotFound, "abd", kNotFound, kNotFound},
    {"pattern longer than the rest", "abc", 1, kNotFound, "bcd", kNotFound, kNotFound},
    {"two-byte characters match byte for byte", "a\x82\xA0z", 0, kNotFound, "\x82\xA0z", 1, 1},
    {"never from a trail byte", "\x81[x", 0, kNotFound, "[x", 1, kNotFound},
    {"after a whole character", "\x81\x81[x", 0, kNotFound, "[x", 2, 2},
    {"characters count from the start", "\x81[x", 1, kNotFound, "[x", 1, 1},
    {"a lead byte swallows a CR", "a\x82\r\n[", 0, kNotFound, "\r\n[", 2, kNotFound},
    {"a trail byte that is also a lead byte", "\x81\x81\x81[x", 0, kNotFound, "[x", 3, kNotFound},
    {"the text ends at its NUL", "ab\0cd"s, 0, kNotFound, "cd", kNotFound, kNotFound},
    {"a lead byte before the NUL does not step over it", "ab\x81\0zz"s, 0, kNotFound, "zz",
     kNotFound, kNotFound},
    {"a match may begin just before the limit", "abcabc", 0, 4, "bc", 1, 1},
    {"and run on past it", "xxabc", 0, 3, "abc", 2, 2},
    {"but not begin at the limit", "xxabc", 0, 2, "abc", kNotFound, kNotFound},
    {"a match ending at the NUL", "abcdefghijklmnopqrstuvwxyz0123456789", 0, kNotFound, "789", 33,
     33},
};

TEST(SubstringSearch, FindsTheFirstMatchAtACharacterStart) {
    for (const SearchCase& c : kCases) {
        EXPECT_EQ(Find(c.text, c.start, c.limit, c.pattern, SingleByte()), c.singleByte) << c.what;
        EXPECT_EQ(Find(c.text, c.start, c.limit, c.pattern, ShiftJisLeadBytes()), c.doubleByte)
            << c.what;
    }
}

TEST(SubstringSearch, FindFirstNulStopsAtTheFirstOrGivesTheSize) {
    const std::string text = std::string(100, 'a') + '\0' + std::string(40, 'b') + '\0';
    EXPECT_EQ(FindFirstNul(text.data(), text.size()), 100u);
    EXPECT_EQ(FindFirstNul(text.data(), 100), 100u);
    EXPECT_EQ(FindFirstNul(text.data() + 101, text.size() - 101), 40u);
    EXPECT_EQ(FindFirstNul(text.data(), 0), 0u);
}

// Bytes drawn mostly from a few, so that partial and whole matches are common.
char RandomByte(std::mt19937& random, const std::string& alphabet) {
    return alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
}

LeadByteSet RandomLeadBytes(std::mt19937& random) {
    switch (random() % 4) {
        case 0:
            return SingleByte();
        case 1:
            return ShiftJisLeadBytes();
        default: {
            // Any byte may be a lead byte here, CR and "[" included, so the
            // character steps fall in every possible way.
            LeadByteSet set{};
            set.any = true;
            const unsigned density = 1 + random() % 200;
            for (int b = 1; b < 256; ++b) set.isLead[b] = random() % 256 < density;
            return set;
        }
    }
}

TEST(SubstringSearch, AgreesWithTheSteppingSearchOnRandomTexts) {
    std::mt19937 random(5);
    const std::string alphabet = "\r\n[[]=ab\x81\x81\x82\x9F\xE0\xFC\xA0"s;
    for (int round = 0; round < 30000; ++round) {
        const LeadByteSet leadBytes = RandomLeadBytes(random);
        // Mostly short texts, some spanning many vector blocks.
        const std::size_t size = round % 10 == 0 ? random() % 3000 : random() % 200;
        std::vector<char> text(size + 1);  // exactly the text and its NUL, for the sanitizer
        for (std::size_t i = 0; i < size; ++i) text[i] = RandomByte(random, alphabet);
        if (size > 0 && random() % 8 == 0) text[random() % size] = '\0';
        const std::size_t length = std::strlen(text.data());

        // A pattern copied from the text (so it is found at least there, and
        // often at the end) or made up.
        std::string pattern;
        const std::size_t wanted = 1 + random() % (round % 3 == 0 ? 40 : 6);
        if (length > 0 && random() % 2 == 0) {
            const std::size_t from = random() % length;
            pattern.assign(text.data() + from, std::min(wanted, length - from));
        } else {
            for (std::size_t i = 0; i < wanted; ++i) pattern += RandomByte(random, alphabet);
        }
        const std::size_t start = random() % (length + 1);
        const std::size_t limit = random() % 3 == 0 ? start + random() % (length + 5) : kNotFound;

        const std::size_t reference = SteppingFind(text.data(), start, pattern.c_str(), leadBytes);
        const std::size_t expected =
            reference != kNotFound && reference < limit ? reference : kNotFound;
        ASSERT_EQ(FindInText(text.data(), length, start, limit, pattern, leadBytes), expected)
            << "round " << round;
    }
}

TEST(SubstringSearch, MatchesAtEveryPlaceAroundVectorBlocks) {
    const std::string patterns[] = {"\r\n[Section9]", "\r\nKey=", "Z", "\r\n[", "xyzzy"};
    for (const std::string& pattern : patterns) {
        for (std::size_t size = pattern.size(); size < 140; ++size) {
            for (std::size_t at = 0; at + pattern.size() <= size; ++at) {
                std::vector<char> text(size + 1, 'a');
                text[size] = '\0';
                std::memcpy(text.data() + at, pattern.data(), pattern.size());
                ASSERT_EQ(FindInText(text.data(), size, 0, kNotFound, pattern, SingleByte()), at)
                    << pattern << " size " << size;
                ASSERT_EQ(FindInText(text.data(), size, 0, kNotFound, pattern, ShiftJisLeadBytes()),
                          at)
                    << pattern << " size " << size;
            }
        }
    }
}

TEST(PairScan, EveryScannerAgreesWithTheScalarOnes) {
    std::size_t count = 0;
    const PairScanner* scanners = kwinifile::UsablePairScanners(&count);
    std::string names;
    for (std::size_t s = 0; s < count; ++s) names += std::string(" ") + scanners[s].name;
    std::printf("scanners on this processor:%s\n", names.c_str());
    std::mt19937 random(7);
    for (int round = 0; round < 20000; ++round) {
        const BytePair pair{static_cast<char>('a' + random() % 3),
                            static_cast<char>('a' + random() % 3), random() % 40, random() % 40};
        const std::size_t to = random() % (round % 4 == 0 ? 2000 : 150);
        const std::size_t from = to == 0 ? 0 : random() % (to + 1);
        // Exactly the bytes the scan may read, for the sanitizer; hits are
        // dense or, with a wider alphabet, rare.
        std::vector<char> text(to + std::max(pair.firstOffset, pair.secondOffset));
        const char top = static_cast<char>(round % 2 == 0 ? 'c' : 'z');
        for (char& c : text) c = static_cast<char>('a' + random() % (top - 'a' + 1));
        const std::size_t expected = kwinifile::ScanPairsScalar(text.data(), from, to, pair);
        // The same bytes with a NUL or two somewhere, or none.
        std::vector<char> bytes(text.begin(), text.end());
        for (unsigned n = random() % 3; n > 0 && !bytes.empty(); --n)
            bytes[random() % bytes.size()] = '\0';
        const std::size_t firstNul = kwinifile::FindNulScalar(bytes.data(), bytes.size());
        for (std::size_t s = 0; s < count; ++s) {
            ASSERT_EQ(scanners[s].scan(text.data(), from, to, pair), expected)
                << scanners[s].name << " round " << round;
            ASSERT_EQ(scanners[s].findNul(bytes.data(), bytes.size()), firstNul)
                << scanners[s].name << " round " << round;
        }
    }
}

}  // namespace
}  // namespace kwinifile_test
