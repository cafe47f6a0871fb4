// SPDX-License-Identifier: MIT
// The search under single-byte and double-byte code pages, by every kernel
// this processor runs: fixed cases, and the fast search against a plain
// stepping search on random texts, patterns and lead-byte sets.
#include "scan/substring_search.h"
#include "scan/kernel_dispatch.h"
#include "scan/kernel_list.h"
#include "reference_lookup.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;
using kwinifile::BytePair;
using kwinifile::FindInTextWith;
using kwinifile::FindSectionAndKeyWith;
using kwinifile::kNotFound;
using kwinifile::SearchKernel;
using kwinifile::SectionAndKey;
using kwinifile::platform::LeadByteSet;

LeadByteSet SingleByte() { return LeadByteSet{}; }

// The kernels this processor runs.
std::vector<SearchKernel> Kernels() {
    const SearchKernel* usable[kwinifile::kMaxKernels];
    const std::size_t count = kwinifile::UsableSearchKernels(usable);
    std::vector<SearchKernel> kernels;
    for (std::size_t i = 0; i < count; ++i) kernels.push_back(*usable[i]);
    return kernels;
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
    {"even far beyond a block", "x\0"s + std::string(300, 'a') + "cd", 0, kNotFound, "cd",
     kNotFound, kNotFound},
    {"a match just before the NUL", "xcd\0cd"s, 0, kNotFound, "cd", 1, 1},
    {"a lead byte before the NUL does not step over it", "ab\x81\0zz"s, 0, kNotFound, "zz",
     kNotFound, kNotFound},
    {"a match may begin just before the limit", "abcabc", 0, 4, "bc", 1, 1},
    {"and run on past it", "xxabc", 0, 3, "abc", 2, 2},
    {"but not begin at the limit", "xxabc", 0, 2, "abc", kNotFound, kNotFound},
    {"a match ending at the NUL", "abcdefghijklmnopqrstuvwxyz0123456789", 0, kNotFound, "789", 33,
     33},
};

// The whole string is given, NULs and all, as the cache gives its frame: the
// search finds the first NUL itself.
TEST(SubstringSearch, FindsTheFirstMatchAtACharacterStart) {
    for (const SearchKernel& kernel : Kernels()) {
        for (const SearchCase& c : kCases) {
            const auto find = [&](const LeadByteSet& leadBytes) {
                return FindInTextWith(kernel, c.text.c_str(), c.text.size(), c.start, c.limit,
                                      c.pattern, leadBytes);
            };
            EXPECT_EQ(find(SingleByte()), c.singleByte) << kernel.name << ": " << c.what;
            EXPECT_EQ(find(ShiftJisLeadBytes()), c.doubleByte) << kernel.name << ": " << c.what;
        }
    }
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
    const std::vector<SearchKernel> kernels = Kernels();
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
        for (const SearchKernel& kernel : kernels) {
            ASSERT_EQ(
                FindInTextWith(kernel, text.data(), size, start, limit, pattern, leadBytes),
                expected)
                << kernel.name << " round " << round;
        }
    }
}

// Every place of a match against the blocks and rounds of every width, and a
// NUL just after it, inside it, or just before it.
TEST(SubstringSearch, MatchesAtEveryPlaceAroundVectorBlocks) {
    const std::string patterns[] = {"\r\n[Section9]", "\r\nKey=", "Z", "\r\n[", "xyzzy"};
    for (const SearchKernel& kernel : Kernels()) {
        for (const std::string& pattern : patterns) {
            for (std::size_t size = pattern.size(); size < 330; size += size < 140 ? 1 : 5) {
                for (std::size_t at = 0; at + pattern.size() <= size; ++at) {
                    std::vector<char> text(size + 1, 'a');
                    text[size] = '\0';
                    std::memcpy(text.data() + at, pattern.data(), pattern.size());
                    const auto find = [&](const LeadByteSet& leadBytes) {
                        return FindInTextWith(kernel, text.data(), size, 0, kNotFound, pattern,
                                              leadBytes);
                    };
                    ASSERT_EQ(find(SingleByte()), at) << kernel.name << pattern << " size " << size;
                    ASSERT_EQ(find(ShiftJisLeadBytes()), at)
                        << kernel.name << pattern << " size " << size;
                    if (at + pattern.size() < size) {
                        text[at + pattern.size()] = '\0';
                        ASSERT_EQ(find(SingleByte()), at)
                            << kernel.name << pattern << " size " << size;
                    }
                    text[at + pattern.size() - 1] = '\0';
                    ASSERT_EQ(find(SingleByte()), kNotFound)
                        << kernel.name << pattern << " size " << size;
                    if (at > 0) {
                        text[at + pattern.size() - 1] = pattern.back();
                        text[at - 1] = '\0';
                        ASSERT_EQ(find(SingleByte()), kNotFound)
                            << kernel.name << pattern << " size " << size;
                    }
                }
            }
        }
    }
}

LeadByteSet CrIsALeadByte() {
    LeadByteSet set{};
    set.any = true;
    set.isLead[static_cast<unsigned char>('\r')] = true;
    return set;
}

// The offsets the section's search reports, by every kernel, where the
// characters counted from the header and from the byte after it agree (no
// lead bytes) and where they part (CR a lead byte, which takes the search
// down a path of its own). A found key leaves the next header unreported.
TEST(SubstringSearch, FindsTheSectionItsEndAndTheKey) {
    struct Case {
        const char* what;
        std::string text;
        const char* key;
        SectionAndKey expected;
    };
    const std::string section = "\r\n[A]\r\nk=1\r\n[B]\r\nz=2\r\n";
    const Case cases[] = {
        {"the key in the section", section, "\r\nk=", {0, kNotFound, 5}},
        {"the key on the header's own line", "\r\n[A]k=\r\n[B]\r\n", "\r\n[A]k=",
         {0, kNotFound, 0}},
        {"the key missing: the section's end", section, "\r\nq=", {0, 10, kNotFound}},
        {"the key only past the section's end", section, "\r\nz=", {0, 10, kNotFound}},
        {"a section that runs to the end", "\r\n[A]\r\nk=1\r\n", "\r\nq=",
         {0, kNotFound, kNotFound}},
        {"no such section", "\r\n[B]\r\nk=1\r\n", "\r\nk=",
         {kNotFound, kNotFound, kNotFound}},
    };
    const LeadByteSet leadByteSets[] = {SingleByte(), ShiftJisLeadBytes(), CrIsALeadByte()};
    for (const SearchKernel& kernel : Kernels()) {
        for (const Case& c : cases) {
            for (const LeadByteSet& leadBytes : leadByteSets) {
                const SectionAndKey found = FindSectionAndKeyWith(
                    kernel, c.text.c_str(), c.text.size(), "\r\n[A]", c.key, leadBytes);
                const std::string where = std::string(kernel.name) + ": " + c.what +
                                          (leadBytes.isLead['\r'] ? ", CR a lead byte" : "");
                EXPECT_EQ(found.header, c.expected.header) << where;
                EXPECT_EQ(found.nextHeader, c.expected.nextHeader) << where;
                EXPECT_EQ(found.keyLine, c.expected.keyLine) << where;
            }
        }
    }
}

TEST(SearchKernels, EveryKernelScansAsTheScalarOne) {
    const std::vector<SearchKernel> kernels = Kernels();
    std::string names;
    for (const SearchKernel& kernel : kernels) names += std::string(" ") + kernel.name;
    std::printf("kernels on this processor:%s\n", names.c_str());
    const SearchKernel& scalar = kwinifile::kScalarKernel;
    std::mt19937 random(7);
    const auto randomPair = [&] {
        return BytePair{static_cast<char>('a' + random() % 3), static_cast<char>('a' + random() % 3),
                        random() % 70, random() % 70};
    };
    for (int round = 0; round < 20000; ++round) {
        const BytePair pair = randomPair();
        const char stop = static_cast<char>('a' + random() % 26);
        // Some long enough for the joined rounds (after 4 KiB).
        const std::size_t to = random() % (round % 4 == 0 ? (round % 8 == 0 ? 6000 : 2000) : 150);
        const std::size_t from = to == 0 ? 0 : random() % (to + 1);
        // Exactly the bytes the scans may read, for the sanitizer; hits are
        // dense or, with a wider alphabet, rare; a NUL or two, or none.
        std::vector<char> text(to + std::max(pair.firstOffset, pair.secondOffset));
        const char top = static_cast<char>(round % 2 == 0 ? 'c' : 'z');
        for (char& c : text) c = static_cast<char>('a' + random() % (top - 'a' + 1));
        for (unsigned n = random() % 3; n > 0 && !text.empty(); --n)
            text[random() % text.size()] = '\0';
        const std::size_t plain = scalar.scan(text.data(), from, to, pair);
        const std::size_t orStop = scalar.scanOrStop(text.data(), from, to, pair, stop);
        for (const SearchKernel& kernel : kernels) {
            ASSERT_EQ(kernel.scan(text.data(), from, to, pair), plain)
                << kernel.name << " round " << round;
            ASSERT_EQ(kernel.scanOrStop(text.data(), from, to, pair, stop), orStop)
                << kernel.name << " round " << round;
        }
    }
}

// A lone passing pair, NUL or stop byte at every place from before the
// first 4 KiB to the end of a text that has nothing else to find, so that
// every kernel's hits in its later rounds (joined ones too) are looked at.
TEST(SearchKernels, FindTheOneHitAtEveryPlacePastTheFirstRounds) {
    const std::vector<SearchKernel> kernels = Kernels();
    const std::size_t to = 4096 + 700;
    for (const std::size_t distance : {0, 1, 37, 63, 64}) {
        const BytePair pair{'x', distance == 0 ? 'x' : 'y', 2, 2 + distance};
        std::vector<char> text(to + pair.secondOffset, 'a');
        for (std::size_t at = 4096 - 300; at < to; ++at) {
            for (const char hit : {'x', '\0', '['}) {
                text[at + pair.firstOffset] = hit;
                if (hit == 'x') text[at + pair.secondOffset] = pair.second;
                const std::size_t plain = hit == '[' ? to : at;
                for (const SearchKernel& kernel : kernels) {
                    ASSERT_EQ(kernel.scan(text.data(), 0, to, pair), plain)
                        << kernel.name << " distance " << distance << " at " << at;
                    ASSERT_EQ(kernel.scanOrStop(text.data(), 0, to, pair, '['), at)
                        << kernel.name << " distance " << distance << " at " << at;
                }
                text[at + pair.firstOffset] = 'a';
                text[at + pair.secondOffset] = 'a';
            }
        }
    }
}

TEST(SearchKernels, TheWidestKernelIsChosenForShortTextsWhereTheProcessorHasIt) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx512bw"))
        GTEST_SKIP() << "this processor has no AVX-512BW: its kernel is built but cannot run here";
    EXPECT_STREQ(kwinifile::BestSearchKernel(0).name, "avx512bw");
#elif defined(__aarch64__)
    EXPECT_STREQ(kwinifile::BestSearchKernel(0).name, "neon");
    EXPECT_STREQ(kwinifile::BestSearchKernel(std::size_t{1} << 30).name, "neon");
#else
    GTEST_SKIP() << "no vector kernels for this processor";
#endif
}

}  // namespace
}  // namespace kwinifile_test
