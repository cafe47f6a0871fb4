// The search under single-byte and double-byte code pages.
#include "query/substring_search.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;
using kwinifile::FindInText;
using kwinifile::kNotFound;
using kwinifile::platform::LeadByteSet;

LeadByteSet SingleByte() { return LeadByteSet{}; }

struct SearchCase {
    const char* what;
    std::string text;
    std::size_t start;
    const char* pattern;
    std::size_t singleByte;
    std::size_t doubleByte;
};

const SearchCase kCases[] = {
    {"first match at or after the start", "xaxa", 1, "xa", 2, 2},
    {"a match at the start", "xaxa", 2, "xa", 2, 2},
    {"no match", "abc", 0, "abd", kNotFound, kNotFound},
    {"pattern longer than the rest", "abc", 1, "bcd", kNotFound, kNotFound},
    {"two-byte characters match byte for byte", "a\x82\xA0z", 0, "\x82\xA0z", 1, 1},
    {"never from a trail byte", "\x81[x", 0, "[x", 1, kNotFound},
    {"after a whole character", "\x81\x81[x", 0, "[x", 2, 2},
    {"characters count from the start", "\x81[x", 1, "[x", 1, 1},
    {"a lead byte swallows a CR", "a\x82\r\n[", 0, "\r\n[", 2, kNotFound},
    {"the text ends at its NUL", "ab\0cd"s, 0, "cd", kNotFound, kNotFound},
    {"a lead byte before the NUL does not step over it", "ab\x81\0zz"s, 0, "zz", kNotFound,
     kNotFound},
};

TEST(SubstringSearch, FindsTheFirstMatchAtACharacterStart) {
    for (const SearchCase& c : kCases) {
        EXPECT_EQ(FindInText(c.text.c_str(), c.start, c.pattern, SingleByte()), c.singleByte)
            << c.what;
        EXPECT_EQ(FindInText(c.text.c_str(), c.start, c.pattern, ShiftJisLeadBytes()), c.doubleByte)
            << c.what;
    }
}

}  // namespace
}  // namespace kwinifile_test
