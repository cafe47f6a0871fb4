// SPDX-License-Identifier: MIT
// The walks behind the lists, on framed texts under any set of lead bytes:
// the case table, then random texts against the reference lists and against
// the query itself, which must find every listed name at the very place it
// was listed from and miss no line it can find by a name cut at the "=".
#include "query/list_names.h"
#include "query/locate_value.h"
#include "lookup_cases.h"
#include "random_texts.h"
#include "reference_lookup.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;
using kwinifile::kNotFound;
using kwinifile::ListCopy;
using kwinifile::LocateHeader;
using kwinifile::LocateValue;
using kwinifile::platform::LeadByteSet;

// The list's bytes as the walk gives them, into a buffer that holds any;
// nothing when the section is not found.
std::optional<std::string> Walk(const std::vector<char>& text, const char* section,
                                const LeadByteSet& leadBytes) {
    std::vector<char> buffer(text.size() + 1, '#');
    ListCopy list(buffer.data(), static_cast<uint32_t>(buffer.size()));
    if (section == nullptr) {
        kwinifile::ListSections(text.data(), FrameLength(text), leadBytes, list);
    } else {
        const std::size_t header = LocateHeader(text.data(), FrameLength(text), section, leadBytes);
        if (header == kNotFound) return std::nullopt;
        kwinifile::ListKeys(text.data(), FrameLength(text), header, leadBytes, list);
    }
    uint32_t required = 0;
    EXPECT_EQ(list.Finish(&required), KWINIFILE_OK);
    std::size_t end = 0;
    while (!(buffer[end] == '\0' && (end == 0 || buffer[end - 1] == '\0'))) ++end;
    return std::string(buffer.data(), end + 1);
}

std::string Bytes(const std::vector<ReferenceName>& names) {
    std::string bytes;
    for (const ReferenceName& n : names) bytes += n.name + '\0';
    return bytes + '\0';
}

TEST(ListNames, TheWalksAndTheReferenceListTheCaseTable) {
    for (const ListCase& c : ListCases()) {
        const std::vector<char> text = Framed(c.file);
        for (const bool doubleByte : {false, true}) {
            const LeadByteSet leadBytes = doubleByte ? ShiftJisLeadBytes() : LeadByteSet{};
            const ExpectedList& expected = c.Under(doubleByte);
            const std::optional<std::string> walked = Walk(text, c.section, leadBytes);
            std::optional<std::string> reference;
            if (c.section == nullptr) {
                reference = Bytes(ReferenceSections(c.file, leadBytes));
            } else if (const auto keys = ReferenceKeys(c.file, c.section, leadBytes)) {
                reference = Bytes(*keys);
            }
            EXPECT_EQ(walked.has_value(), expected.result == KWINIFILE_OK) << c.what;
            EXPECT_EQ(reference.has_value(), expected.result == KWINIFILE_OK) << c.what;
            if (expected.result != KWINIFILE_OK) continue;
            EXPECT_EQ(walked, expected.Bytes()) << c.what << (doubleByte ? ", 932" : "");
            EXPECT_EQ(reference, expected.Bytes()) << c.what << (doubleByte ? ", 932" : "");
        }
    }
}

// The name a line start at line gives when cut at the first "=" after it, as
// a client would cut it: nothing when there is no "=" or the name is empty.
std::optional<std::string> NameCutAtEquals(const std::string& searchable, std::size_t line) {
    const std::size_t equals = searchable.find('=', line + 2);
    if (equals == std::string::npos || equals == line + 2) return std::nullopt;
    return searchable.substr(line + 2, equals - line - 2);
}

bool Lists(const std::vector<ReferenceName>& names, const std::string& name) {
    for (const ReferenceName& n : names) {
        if (n.name == name) return true;
    }
    return false;
}

TEST(ListNames, EveryListedNameIsFoundWhereItWasListedAndNoFindableLineIsLeftOut) {
    // Lead bytes before line ends and inside names, "]" and "=" in every
    // place, and names too long for a pattern on the stack.
    const std::string longName(kwinifile::kPatternBytesOnStack, 'n');
    const std::string longHeader = "\r\n[" + longName + "]";
    const std::string longKey = "\r\n" + longName + "=";
    const std::vector<std::string> pieces = TextPieces({"\x95]", longHeader, longKey});
    std::mt19937 random(2501);
    std::size_t listed = 0;
    std::size_t checkedLines = 0;
    for (int round = 0; round < 6000; ++round) {
        // CR, LF, "[" and "]" among the lead bytes, some rounds.
        const LeadByteSet leadBytes = LeadBytesOfRound(round, random);
        const std::string file = RandomFile(round, random, pieces);
        const std::vector<char> text = Framed(file);
        const std::string framed = "\r\n" + file + "\r\n";
        const std::string searchable = framed.substr(0, framed.find('\0'));

        const std::vector<ReferenceName> sections = ReferenceSections(file, leadBytes);
        ASSERT_EQ(Walk(text, nullptr, leadBytes), Bytes(sections)) << "round " << round;
        std::vector<std::string> asked = {"s", "t", longName};
        for (const ReferenceName& s : sections) {
            ASSERT_EQ(LocateHeader(text.data(), FrameLength(text), s.name.c_str(), leadBytes),
                      s.line)
                << "round " << round;
            asked.push_back(s.name);
        }
        for (const std::string& section : asked) {
            const auto keys = ReferenceKeys(file, section, leadBytes);
            const auto walked = Walk(text, section.c_str(), leadBytes);
            ASSERT_EQ(walked.has_value(), keys.has_value()) << "round " << round;
            if (!keys) continue;
            ASSERT_EQ(*walked, Bytes(*keys)) << "round " << round;
            for (const ReferenceName& k : *keys) {
                const auto found = LocateValue(text.data(), FrameLength(text), section.c_str(),
                                               k.name.c_str(), leadBytes);
                ASSERT_EQ(found.keyLine, k.line) << "round " << round;
                ++listed;
            }
            // Any CR LF at all in the section, a line start or not: where a
            // query by the name cut at its "=" lands there, the name is
            // listed. A name holding a CR LF of its own is left to the
            // reference: a query matches it across a line start, and the
            // list, which names lines, gives it only where a lead byte joins
            // the two lines.
            const ReferenceLocation bounds = ReferenceLookUp(file, section, "", leadBytes);
            for (std::size_t at = searchable.find("\r\n", bounds.header);
                 at != std::string::npos && at < bounds.nextHeader;
                 at = searchable.find("\r\n", at + 1)) {
                const auto name = NameCutAtEquals(searchable, at);
                if (!name || name->find("\r\n") != std::string::npos) continue;
                const auto found = LocateValue(text.data(), FrameLength(text), section.c_str(),
                                               name->c_str(), leadBytes);
                if (found.keyLine != at) continue;
                ASSERT_TRUE(Lists(*keys, *name)) << "round " << round;
                ++checkedLines;
            }
        }
    }
    EXPECT_GT(listed, 3000u) << "the texts are too poor to show much";
    EXPECT_GT(checkedLines, 3000u) << "the texts are too poor to show much";
}

}  // namespace
}  // namespace kwinifile_test
