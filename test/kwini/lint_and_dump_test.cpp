// SPDX-License-Identifier: MIT
// kwini lint and dump on small files: the findings lint must give (line and
// code) and the marks dump must set, under the process's code page; every
// mark is also checked against the library in this same process.
#include "lint/lint_file.h"
#include "analysis/resolve_file.h"
#include "library_check.h"
#include "os_services.h"
#include "platform/platform.h"
#include "scratch_files.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;

// Findings as "LINE:CODE", line 0 for the whole file, joined by "|".
std::string Findings(const std::vector<kwini::Reason>& findings) {
    std::string all;
    for (const kwini::Reason& r : findings)
        all += (all.empty() ? "" : "|") + std::to_string(r.line) + ":" + r.code;
    return all;
}

// Dump's lines joined by "|": "LINE[NAME]" a header ("^FIRST" when another
// header of the name comes first, "LINE[" when it names nothing), "LINEKEY" a
// key found there ("^LINE" when a lookup lands on that earlier line, "!"
// when it lands nowhere).
std::string Marks(const kwini::EditorView& view, const kwini::Resolution& resolution) {
    std::string all;
    const auto add = [&](const std::string& mark) { all += (all.empty() ? "" : "|") + mark; };
    const auto line = [&](kwini::TextOffset crLf) {
        return std::to_string(kwini::LineAfter(view, crLf));
    };
    const auto key = [&](const kwini::ResolvedKey& k, const kwini::ResolvedKey* landing) {
        add(line(k.crLf) + std::string(kwini::KeyName(view, k)) +
            (landing == &k        ? ""
             : landing != nullptr ? "^" + line(landing->crLf)
                                  : "!"));
    };
    for (const kwini::ResolvedKey& k : resolution.KeysBeforeFirstHeader()) key(k, nullptr);
    for (const kwini::ResolvedSection& s : resolution.sections) {
        const bool named = resolution.Named(s);
        add(line(s.crLf) + "[" + (named ? std::string(kwini::SectionName(view, s)) + "]" : "") +
            (named && !s.first ? "^" + line(resolution.Searched(view, s).crLf) : ""));
        for (const kwini::ResolvedKey& k : resolution.KeysOf(s))
            key(k, resolution.Found(k) ? &k
                   : named             ? resolution.Landing(view, resolution.Searched(view, s),
                                                            kwini::KeyName(view, k))
                                       : nullptr);
    }
    return all;
}

struct Expected {
    const char* findings;
    const char* marks;
};

struct FileCase {
    const char* what;
    std::string file;
    Expected singleByte;
    Expected doubleByte;  // under code page 932
};

const FileCase kFileCases[] = {
    {"a clean file",
     "; note\r\n[A]\r\nk=v\r\n\r\n[B]\r\nk=w\r\n",
     {"", "2[A]|3k|5[B]|6k"},
     {"", "2[A]|3k|5[B]|6k"}},
    {"an indented key and a shadowed one",
     "[A]\r\n k=v\r\nk=w\r\nk=x\r\n",
     {"2:key-indented|4:key-shadowed", "1[A]|2 k|3k|4k^3"},
     {"2:key-indented|4:key-shadowed", "1[A]|2 k|3k|4k^3"}},
    {"a second header and the keys under it",
     "[A]\r\nk=1\r\n[B]\r\nk=2\r\n[A]\r\nk=3\r\nj=4\r\n",
     {"5:second-header|6:key-shadowed|7:second-header", "1[A]|2k|3[B]|4k|5[A]^1|6k^2|7j!"},
     {"5:second-header|6:key-shadowed|7:second-header", "1[A]|2k|3[B]|4k|5[A]^1|6k^2|7j!"}},
    {"a NUL byte in a key line",
     "[A]\r\nk=1\r\nj=a\0b\r\n"s,
     {"3:nul|3:value-cut-at-nul", "1[A]|2k|3j"},
     {"3:nul|3:value-cut-at-nul", "1[A]|2k|3j"}},
    {"a NUL byte before a key's equals sign",
     "[A]\r\nk\0=v\r\nj=1\r\n"s,
     {"2:nul", "1[A]"},
     {"2:nul", "1[A]"}},
    {"a NUL byte in a header line",
     "[A]\r\nk=1\r\n[B]\0x\r\nj=2\r\n"s,
     {"3:nul", "1[A]|2k|3[B]"},
     {"3:nul", "1[A]|2k|3[B]"}},
    {"a UTF-16 byte-order mark without NUL bytes",
     "\xFF\xFE[A]\r\nk=v\r\n",
     {"1:bom|2:bom", "2k!"},
     {"1:bom|2:bom", "2k!"}},
    {"a header line that holds a key",
     "[A]\r\nx=1\r\n[B]x=2\r\n",
     {"", "1[A]|2x|3[B]|3[B]x"},
     {"", "1[A]|2x|3[B]|3[B]x"}},
    {"a line without its bracket ends the section",
     "[A]\r\nx=1\r\n[old\r\nk=v\r\n",
     {"3:not-a-header|4:section-ended", "1[A]|2x|3[|4k!"},
     {"3:not-a-header|4:section-ended", "1[A]|2x|3[|4k!"}},
    {"a key before the first header",
     "k=1\r\n[A]\r\nx=2\r\n",
     {"1:before-first-header", "1k!|2[A]|3x"},
     {"1:before-first-header", "1k!|2[A]|3x"}},
    {"blanks inside the brackets",
     "[ A ]\r\nk=v\r\n",
     {"1:section-blanks|2:section-blanks", "1[ A ]|2k"},
     {"1:section-blanks|2:section-blanks", "1[ A ]|2k"}},
    {"LF-only line ends",
     "[A]\nk=v\n",
     {"0:lf-line-ends", "1[A]|1[A]\nk"},
     {"0:lf-line-ends", "1[A]|1[A]\nk"}},
    {"a lead byte at a line's end",
     "[A]\r\nx=\x82\r\nk=v\r\n",
     {"", "1[A]|2x|3k"},
     {"3:lead-byte", "1[A]|2x"}},
    {"a header after a lead byte",
     "[A]\r\nx=\x81\r\n[B]\r\nk=v\r\n",
     {"", "1[A]|2x|3[B]|4k"},
     {"3:lead-byte|4:lead-byte", "1[A]|2x|4k"}},
};

TEST(LintAndDump, GiveTheFindingsAndMarksOfEachFile) {
    const bool doubleByte = AnsiCodePageIsDoubleByte();
    ScratchDirectory directory;
    for (const FileCase& c : kFileCases) {
        const Expected& expected = doubleByte ? c.doubleByte : c.singleByte;
        const kwini::EditorView view(c.file, kwinifile::platform::AnsiLeadBytes());
        const kwini::Resolution resolution = kwini::ResolveFile(view);
        EXPECT_EQ(Findings(kwini::LintFile(view)), expected.findings) << c.what;
        EXPECT_EQ(Marks(view, resolution), expected.marks) << c.what;
        ExpectLandingsAsTheLibraryAnswers(view, resolution, directory.Write("case.ini", c.file),
                                          c.what);
    }
}

// A section of more keys than are looked through one by one finds each
// name's first line all the same, from its own keys and from a later header
// of its name.
TEST(LintAndDump, FindTheFirstLineOfEachNameInASectionOfManyKeys) {
    std::string file = "[A]\r\n", marks = "1[A]";
    for (int k = 0; k < 30; ++k) {
        file += "k" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
        marks += "|" + std::to_string(k + 2) + "k" + std::to_string(k);
    }
    file += "k3=x\r\n[B]\r\n[A]\r\nk29=y\r\nj=1\r\n";
    marks += "|32k3^5|33[B]|34[A]^1|35k29^31|36j!";
    const kwini::EditorView view(file, kwinifile::platform::AnsiLeadBytes());
    const kwini::Resolution resolution = kwini::ResolveFile(view);
    EXPECT_EQ(Marks(view, resolution), marks);
    EXPECT_EQ(Findings(kwini::LintFile(view)),
              "32:key-shadowed|34:second-header|35:key-shadowed|36:second-header");
    ScratchDirectory directory;
    ExpectLandingsAsTheLibraryAnswers(view, resolution, directory.Write("many.ini", file),
                                      "many keys");
}

// The other code page's column, which the library answers for only where
// that code page is the process's.
TEST(LintAndDump, GiveTheFindingsAndMarksOfEachFileUnderTheOtherCodePage) {
    const bool doubleByte = !AnsiCodePageIsDoubleByte();
    const kwinifile::platform::LeadByteSet leadBytes =
        doubleByte ? ShiftJisLeadBytes() : kwinifile::platform::LeadByteSet{};
    for (const FileCase& c : kFileCases) {
        const Expected& expected = doubleByte ? c.doubleByte : c.singleByte;
        const kwini::EditorView view(c.file, leadBytes);
        EXPECT_EQ(Findings(kwini::LintFile(view)), expected.findings) << c.what;
        EXPECT_EQ(Marks(view, kwini::ResolveFile(view)), expected.marks) << c.what;
    }
}

}  // namespace
}  // namespace kwinifile_test
