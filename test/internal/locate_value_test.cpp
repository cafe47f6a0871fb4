// SPDX-License-Identifier: MIT
// Where a value starts: fixed cases around the section's end, and the lookup
// (and, under it, the section's search by every kernel) against the
// reference lookup, on random texts, names and lead-byte sets.
#include "query/locate_value.h"
#include "scan/kernel_dispatch.h"
#include "random_texts.h"
#include "reference_lookup.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;
using kwinifile::LocateValue;
using kwinifile::SearchKernel;
using kwinifile::SectionAndKey;
using kwinifile::ValueLocation;
using kwinifile::platform::LeadByteSet;

// The value's offset in the file, or -1 when not found.
long Offset(const std::vector<char>& text, const char* section, const char* key,
            const LeadByteSet& leadBytes) {
    const ValueLocation location =
        LocateValue(text.data(), FrameLength(text), section, key, leadBytes);
    return location.found() ? static_cast<long>(location.value) - 2 : -1;
}

TEST(LocateValue, TheSectionEndsAtTheNextLineStartingWithABracket) {
    const struct {
        const char* what;
        std::string file;
        const char* section;
        const char* key;
        long offset;
    } cases[] = {
        {"key in the section", "[s]\r\nk=1\r\n[t]\r\nk=2", "s", "k", 7},
        {"key only after the next header", "[s]\r\nx=1\r\n[t]\r\nk=2", "s", "k", -1},
        {"key only after a line starting with a bracket", "[s]\r\n[\r\nk=2", "s", "k", -1},
        {"a key holding CR LF [ that begins in the section", "[s]\r\nk\r\n[x=v", "s", "k\r\n[x",
         11},
        {"the next header may be the key's own line", "[s]\r\n[k=v", "s", "[k", -1},
        {"the header line itself may be the key line", "[s]=v\r\n", "s", "[s]", 4},
        {"the last section runs to the end of the text", "[s]\r\n[t]\r\nx=1\r\nk=2", "t", "k", 17},
        {"a key in a second header of the same name", "[s]\r\n[s]\r\nk=1", "s", "k", -1},
        {"a NUL ends the section", "[s]\r\nx=1\0\r\nk=2"s, "s", "k", -1},
        {"a key line cut by a NUL", "[s]\r\nk\0=2"s, "s", "k", -1},
        {"a header line cut by a NUL", "[s\0]\r\nk=2"s, "s", "k", -1},
        {"the key after a long section", "[s]\r\n" + std::string(500, 'x') + "\r\nk=2", "s", "k",
         509},
    };
    for (const auto& c : cases) {
        const std::vector<char> text = Framed(c.file);
        EXPECT_EQ(Offset(text, c.section, c.key, LeadByteSet{}), c.offset) << c.what;
        EXPECT_EQ(Offset(text, c.section, c.key, ShiftJisLeadBytes()), c.offset) << c.what;
    }
}

TEST(LocateValue, AgreesWithTheReferenceOnRandomTexts) {
    // Lead bytes before headers and keys, keys holding CR LF "[", long
    // lines that carry a section across many vector blocks, and a name too
    // long for the patterns to stay on the stack.
    const std::string filler(90, 'v');
    const std::string longName(kwinifile::kPatternBytesOnStack, 'n');
    const std::string longHeader = "\r\n[" + longName + "]";
    const std::string longKey = "\r\n" + longName + "=";
    const std::vector<std::string> pieces = TextPieces({filler, longHeader, longKey});
    const SearchKernel* kernels[kwinifile::kMaxKernels];
    const std::size_t kernelCount = kwinifile::UsableSearchKernels(kernels);
    const char* const sections[] = {"s", "t", "", "s]\r\n[t", "\x81", longName.c_str()};
    const char* const keys[] = {"k", "kk", "", "k=", "k\r\n[t", "[s]", "v\x81", longName.c_str()};
    std::mt19937 random(11);
    for (int round = 0; round < 20000; ++round) {
        // With CR and LF lead bytes, characters counted from the header and
        // from the byte after it part ways.
        const LeadByteSet leadBytes = LeadBytesOfRound(round, random);
        const std::string file = RandomFile(round, random, pieces);
        const std::vector<char> text = Framed(file);
        const char* section = sections[random() % (sizeof sections / sizeof *sections)];
        const char* key = keys[random() % (sizeof keys / sizeof *keys)];
        const ValueLocation location =
            LocateValue(text.data(), FrameLength(text), section, key, leadBytes);
        // Every offset, which kwini explains a lookup from; the next header
        // only where the key is not found, the one case the lookup needs it.
        const ReferenceLocation reference = ReferenceLookUp(file, section, key, leadBytes);
        ASSERT_EQ(location.header, reference.header) << "round " << round;
        ASSERT_EQ(location.keyLine, reference.keyLine) << "round " << round;
        ASSERT_EQ(location.value, reference.value) << "round " << round;
        if (location.header != kwinifile::kNotFound && !location.found())
            ASSERT_EQ(location.nextHeader, reference.nextHeader) << "round " << round;
        const std::string sectionPattern = "\r\n[" + std::string(section) + "]";
        const std::string keyPattern = "\r\n" + std::string(key) + "=";
        for (std::size_t k = 0; k < kernelCount; ++k) {
            const SectionAndKey found = kwinifile::FindSectionAndKeyWith(
                *kernels[k], text.data(), FrameLength(text), sectionPattern, keyPattern, leadBytes);
            ASSERT_EQ(found.header, location.header) << kernels[k]->name << " round " << round;
            ASSERT_EQ(found.nextHeader, location.nextHeader)
                << kernels[k]->name << " round " << round;
            ASSERT_EQ(found.keyLine, location.keyLine) << kernels[k]->name << " round " << round;
        }
    }
}

}  // namespace
}  // namespace kwinifile_test
