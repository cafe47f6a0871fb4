// SPDX-License-Identifier: MIT
// The editor's lines of a view, which it keeps as few bytes a line and
// makes again on demand, against a plain split of the same bytes: every
// line's begin, end and break, the number of the line holding each offset,
// and the text of each line, under a single-byte and a double-byte code
// page, where the library's CR LFs and the editor's part ways.
#include "analysis/editor_view.h"
#include "platform/platform.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using kwini::LineBreak;
using kwini::PhysicalLine;

// The lines an editor shows of file, as offsets in its framed text (the
// file's bytes from offset 2): split at CR LF, a lone LF and a lone CR, with
// no empty line numbered after a final line break.
std::vector<PhysicalLine> EditorLines(const std::string& file) {
    std::vector<PhysicalLine> lines;
    const std::size_t end = file.size() + 2;
    std::size_t begin = 2;
    for (std::size_t at = 2; at < end; ++at) {
        const char c = file[at - 2];
        if (c == '\r' && at + 1 < end && file[at - 1] == '\n') {
            lines.push_back({static_cast<kwini::TextOffset>(begin),
                             static_cast<kwini::TextOffset>(at), LineBreak::CrLf});
            begin = ++at + 1;
        } else if (c == '\r' || c == '\n') {
            lines.push_back({static_cast<kwini::TextOffset>(begin),
                             static_cast<kwini::TextOffset>(at),
                             c == '\r' ? LineBreak::LoneCr : LineBreak::LoneLf});
            begin = at + 1;
        }
    }
    if (lines.empty() || begin != end)
        lines.push_back({static_cast<kwini::TextOffset>(begin), static_cast<kwini::TextOffset>(end),
                         LineBreak::EndOfFile});
    return lines;
}

std::string Repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i) all += text;
    return all;
}

void ExpectEditorLines(const std::string& file, const kwinifile::platform::LeadByteSet& leadBytes,
                       const std::string& what) {
    const kwini::EditorView view(file, leadBytes);
    const std::vector<PhysicalLine> expected = EditorLines(file);
    ASSERT_EQ(view.lines().size(), expected.size()) << what;
    std::size_t index = 0;
    for (const PhysicalLine& line : view.lines()) {
        const PhysicalLine& meant = expected[index];
        EXPECT_EQ(line.begin, meant.begin) << what << ", line " << index + 1;
        EXPECT_EQ(line.end, meant.end) << what << ", line " << index + 1;
        EXPECT_EQ(line.lineBreak, meant.lineBreak) << what << ", line " << index + 1;
        EXPECT_EQ(view.lines()[index].begin, meant.begin) << what << ", line " << index + 1;
        EXPECT_EQ(view.LineBytes(index + 1), file.substr(meant.begin - 2, meant.end - meant.begin))
            << what << ", line " << index + 1;
        ++index;
    }
    // Every offset of the framed text, the frame's and the NUL's included.
    std::size_t number = 1;
    for (std::size_t offset = 0; offset < view.size(); ++offset) {
        while (number < expected.size() && expected[number].begin <= offset) ++number;
        EXPECT_EQ(view.LineNumberAt(offset), number) << what << ", offset " << offset;
        EXPECT_EQ(view.LineNumberAt(offset, 1), number) << what << ", offset " << offset;
    }
}

TEST(EditorView, SplitsLinesAsAnEditorDoesAtEveryBreakAndFrameEdge) {
    // "\x81\r" is one double-byte character to the library under code page
    // 932, so the CR LF it starts is no line of the library's there.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"one line, no break", "[A]"},
        {"CR LF lines ending with a break", "[A]\r\nk=v\r\n"},
        {"CR LF lines, the last unbroken", "[A]\r\nk=v"},
        {"only a CR LF", "\r\n"},
        {"only a lone LF", "\n"},
        {"only a lone CR", "\r"},
        {"a lone CR then CR LF", "a\r\r\nb"},
        {"a lone LF first", "\nb\r\nc"},
        {"every break, empty lines between", "\r\n\n\r\r\n\n\n\r\r"},
        {"ending with a lone CR", "[A]\r\nk=v\r"},
        {"a lead byte before CR LF", "[A]\r\nk=\x81\r\nj=v\r\n"},
        {"a lead byte before the last CR LF", "[A]\r\nk=\x81\r\n"},
        {"a lead byte ending the file", "[A]\r\nk=\x81"},
        {"a NUL in the middle", std::string("[A]\r\nk=v\0\r\nj=w\r\n", 15)},
        {"a NUL ending the file", std::string("[A]\r\n\0", 6)},
        {"a lone LF, then words of CR LF lines", "a\nb\r\n" + Repeated("k=v\r\n", 200)},
        {"words of CR LF lines, then a lone CR", Repeated("k=v\r\n", 200) + "a\rb"},
    };
    for (const auto& c : cases) {
        ExpectEditorLines(c.file, {}, c.what);
        ExpectEditorLines(c.file, ShiftJisLeadBytes(), std::string(c.what) + ", code page 932");
    }
}

// Lines enough to fill several words of the view's bits, with every kind of
// break and the lead bytes and NULs that hide CR LFs from the library mixed
// in at random, so that lines of both of its lists alternate in every way.
TEST(EditorView, SplitsLongMixedFilesAsAnEditorDoes) {
    const char* const pieces[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\x81", "x", "[S]", "\0"};
    std::mt19937 random(27);
    for (int round = 0; round < 8; ++round) {
        std::string file;
        const std::size_t count = 200 + random() % 400;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = random() % std::size(pieces);
            // A NUL is one of the pieces, so its length is written out.
            file.append(pieces[at], at + 1 == std::size(pieces) ? 1 : std::strlen(pieces[at]));
        }
        const std::string what = "round " + std::to_string(round);
        ExpectEditorLines(file, {}, what);
        ExpectEditorLines(file, ShiftJisLeadBytes(), what + ", code page 932");
    }
}

}  // namespace
}  // namespace kwinifile_test
