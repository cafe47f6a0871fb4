// SPDX-License-Identifier: MIT
// kwini fix's rewriting: CR LF line ends and no UTF-8 byte-order mark,
// whatever pieces the bytes come in, and every line's bytes kept, so that
// lint has no line end or mark left to find.
#include "analysis/editor_view.h"
#include "analysis/findings.h"
#include "fix/line_end_fix.h"
#include "lint/lint_file.h"
#include "analysis/reading_gaps.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using kwini::LineEndFix;

// bytes through one fix, in pieces of the sizes given in turn (the last
// size repeating), then finished.
std::string Fixed(const std::string& bytes, std::vector<std::size_t> sizes,
                  LineEndFix::Refusal* refusal = nullptr) {
    // A new fix for each call, since one fix carries its state from piece to piece of the same
    // file.
    LineEndFix fix;
    std::string out;
    for (std::size_t at = 0, i = 0; at < bytes.size(); ++i) {
        // The index stops at the last size, so {3, 9} gives one piece of 3 bytes and then pieces
        // of 9. There must be at least one size, and a size of 0 would keep the loop from ending.
        const std::size_t size = sizes[std::min(i, sizes.size() - 1)];
        // substr shortens the last piece to the bytes that are left, so a size past the end is
        // fine, and at then passes the end and stops the loop.
        fix.Take(std::string_view(bytes).substr(at, size), &out);
        at += size;
    }
    // Only the end can settle an unfinished mark: "\xEF\xBB" as a whole file has to come out
    // unchanged.
    fix.Finish(&out);
    if (refusal) *refusal = fix.refusal();
    return out;
}

TEST(LineEndFix, MendsLineEndsAndTheMarkAloneInAnyPieces) {
    using namespace std::string_literals;
    // Marks go only from the very start, though several in a row all go; one after "x=" is text
    // and stays. In "a\r\r\n\n\r" the line ends are CR, CR LF, LF and CR, so four come out.
    const struct {
        std::string bytes, fixed;
    } cases[] = {
        {"", ""},
        {"[A]\r\nk=v\r\n", "[A]\r\nk=v\r\n"},
        {"[A]\nk=v\n", "[A]\r\nk=v\r\n"},
        {"[A]\rk=v\r", "[A]\r\nk=v\r\n"},
        {"a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd"},
        {"a\r\r\n\n\r", "a\r\n\r\n\r\n\r\n"},
        {"\xEF\xBB\xBF[A]\nk=v", "[A]\r\nk=v"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB", "\xEF\xBB"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\n", "\xEF\xBB\r\n"},
        {"x=\xEF\xBB\xBF\n", "x=\xEF\xBB\xBF\r\n"},
        {"k=a\0b\n\x81\n \t\r"s, "k=a\0b\r\n\x81\r\n \t\r\n"s},
    };
    for (const auto& c : cases) {
        const std::string shown = testing::PrintToString(c.bytes);
        // One byte more than the file holds, so that the empty file too is given a size above 0.
        EXPECT_EQ(Fixed(c.bytes, {c.bytes.size() + 1}), c.fixed) << shown << " whole";
        EXPECT_EQ(Fixed(c.bytes, {1}), c.fixed) << shown << " byte by byte";
        // Every cut into two pieces, among them those between CR and LF, which must still give one
        // line end, and those inside a mark.
        for (std::size_t cut = 1; cut < c.bytes.size(); ++cut)
            EXPECT_EQ(Fixed(c.bytes, {cut, c.bytes.size()}), c.fixed) << shown << " cut at " << cut;
    }
}

TEST(LineEndFix, RefusesUtf16AndGivesNothingOfIt) {
    using namespace std::string_literals;
    // Rows with NUL bytes expect Utf16, with a mark or without; rows with a mark but no NUL expect
    // Utf16Mark.
    const struct {
        std::string bytes;
        LineEndFix::Refusal refusal;
    } cases[] = {
        {"\xFF\xFE[\0A\0]\0\n\0"s, LineEndFix::Refusal::Utf16},
        {"[\0A\0]\0\r\0\n\0"s, LineEndFix::Refusal::Utf16},
        {"\0[\0A\0]"s, LineEndFix::Refusal::Utf16},
        {"\xFE\xFF"s, LineEndFix::Refusal::Utf16Mark},
        {"\xFF\xFE[A]\nk=v\n"s, LineEndFix::Refusal::Utf16Mark},
    };
    for (const auto& c : cases) {
        LineEndFix::Refusal refusal;
        // Byte by byte, the "[" of the second row arrives before the NUL that gives UTF-16 away,
        // and still nothing may be left in the output.
        EXPECT_EQ(Fixed(c.bytes, {1}, &refusal), "") << testing::PrintToString(c.bytes);
        EXPECT_EQ(refusal, c.refusal) << testing::PrintToString(c.bytes);
        EXPECT_NE(std::string(kwini::RefusalReason(refusal)), "");
    }
}

TEST(LineEndFix, KeepsEveryLineAndLeavesLintNoLineEndOrMark) {
    // CR and LF are also pieces of their own, so they can meet and form one line end, and "\x81"
    // can come right before a line end, where a double-byte code page takes it for a lead byte.
    const char* const pieces[] = {"[", "]", "A", "k", "=", " ", "v", ";", "\r\n", "\r", "\n",
                                  "\r\r", "\n\n", "\xEF\xBB\xBF", "\x81", "\x82\xA0"};
    const kwinifile::platform::LeadByteSet leadBytes = kwinifile::platform::AnsiLeadBytes();
    // The fixed seed gives the same files on every run, so a failure can be repeated.
    std::mt19937 random(19);
    for (int round = 0; round < 500; ++round) {
        std::string file = round % 3 == 0 ? "\xEF\xBB\xBF" : "";
        const int length = static_cast<int>(random() % 50);
        for (int i = 0; i < length; ++i) file += pieces[random() % std::size(pieces)];
        const std::string shown = testing::PrintToString(file);
        const std::string fixed = Fixed(file, {1 + random() % 8});

        // A person reading line 1 sees no mark, however many begin it.
        std::string lineOne = file;
        while (lineOne.compare(0, 3, "\xEF\xBB\xBF") == 0) lineOne.erase(0, 3);
        const kwini::EditorView before(lineOne, leadBytes), after(fixed, leadBytes);
        // An assertion that ends the test, because the loop below asks both views for the same
        // line numbers.
        ASSERT_EQ(after.lines().size(), before.lines().size()) << shown;
        for (std::size_t n = 1; n <= before.lines().size(); ++n)
            ASSERT_EQ(after.LineBytes(n), before.LineBytes(n)) << shown << " line " << n;
        // Random text may well give other findings; only those that the fix could have mended, or
        // a mark, fail here.
        for (const kwini::Reason& r : kwini::LintFile(after)) {
            ASSERT_FALSE(r.fixable) << shown << ": " << r.code << ": " << r.message;
            ASSERT_NE(r.finding, kwini::Finding::Bom) << shown;
        }
    }
}

}  // namespace
}  // namespace kwinifile_test
