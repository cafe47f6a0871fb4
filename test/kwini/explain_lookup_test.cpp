// SPDX-License-Identifier: MIT
// kwini why against the library, in one process and so under one code page:
// the verdict must be the library's on every case, and the first reason the
// one meant; under the other code page, the analysis alone against the
// table that the library is held to there.
#include "analysis/explain_lookup.h"
#include "lint/lint_file.h"
#include "analysis/resolve_file.h"
#include "library_check.h"
#include "lookup_cases.h"
#include "os_services.h"
#include "platform/platform.h"
#include "scratch_files.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

namespace kwinifile_test {
namespace {

void ExpectReason(const kwini::Explanation& e, const ExpectedLookup& expected, const char* what) {
    const std::string meant = expected.reason;
    if (meant.empty()) {
        EXPECT_TRUE(e.reasons.empty()) << what << ": " << e.reasons.front().message;
    } else {
        ASSERT_FALSE(e.reasons.empty()) << what;
        EXPECT_EQ(e.reasons.front().code, meant) << what << ": " << e.reasons.front().message;
    }
}

TEST(ExplainLookup, JudgesEveryCaseAsTheLibraryDoes) {
    const bool doubleByte = AnsiCodePageIsDoubleByte();
    if (const char* meant = std::getenv("KWINIFILE_TEST_DOUBLE_BYTE")) {
        ASSERT_EQ(doubleByte, std::string(meant) == "1") << "not the code page this run is for";
    }
    ASSERT_EQ(kwinifile::platform::AnsiLeadBytes().any, doubleByte);

    ScratchDirectory directory;
    for (const LookupCase& c : LookupCases()) {
        const LibraryAnswer library =
            AskLibrary(directory.Write("case.ini", c.file), c.section, c.key);
        const kwini::Explanation e = kwini::ExplainLookup(
            kwini::EditorView(c.file, kwinifile::platform::AnsiLeadBytes()), c.section, c.key);
        EXPECT_EQ(e.lookup.found, library.found) << c.what;
        EXPECT_EQ(e.lookup.value, library.value) << c.what;
        ExpectReason(e, c.Under(doubleByte), c.what);
    }
}

TEST(ExplainLookup, JudgesEveryCaseUnderTheOtherCodePageAsTheTableSays) {
    const bool doubleByte = !AnsiCodePageIsDoubleByte();
    const kwinifile::platform::LeadByteSet leadBytes =
        doubleByte ? ShiftJisLeadBytes() : kwinifile::platform::LeadByteSet{};
    for (const LookupCase& c : LookupCases()) {
        const ExpectedLookup& expected = c.Under(doubleByte);
        const kwini::Explanation e =
            kwini::ExplainLookup(kwini::EditorView(c.file, leadBytes), c.section, c.key);
        EXPECT_EQ(e.lookup.found, expected.result == KWINIFILE_OK) << c.what;
        EXPECT_EQ(e.lookup.value, expected.value) << c.what;
        ExpectReason(e, expected, c.what);
    }
}

// Beyond the table: texts made of the bytes that matter to the search, in
// any order, looked up by names that may or may not be there; every mark
// that dump sets, looked up in the library; and lint, which must name a
// code and a line that exists for everything it finds.
TEST(ExplainLookup, JudgesArbitraryTextsAsTheLibraryDoes) {
    const char* const pieces[] = {"[",    "]",  "A",  "a",    "k",        "=", " ",
                                  "\r\n", "\r", "\n", "\x81", "\x82\xA0", "v"};
    const char* const names[] = {"A", "a", "k", "", "[A]"};
    std::mt19937 random(6);
    ScratchDirectory directory;
    for (int round = 0; round < 400; ++round) {
        std::string file = round % 10 == 0 ? std::string(1, '\0') : std::string();
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) file += pieces[random() % std::size(pieces)];
        if (round % 7 == 0) file.insert(random() % (file.size() + 1), 1, '\0');
        const char* section = names[random() % std::size(names)];
        const char* key = names[random() % std::size(names)];
        const std::string shown = testing::PrintToString(file);

        const std::string path = directory.Write("case.ini", file);
        const LibraryAnswer library = AskLibrary(path, section, key);
        const kwini::EditorView view(file, kwinifile::platform::AnsiLeadBytes());
        const kwini::Explanation e = kwini::ExplainLookup(view, section, key);
        ASSERT_EQ(e.lookup.found, library.found) << shown;
        ASSERT_EQ(e.lookup.value, library.value) << shown;
        if (!e.lookup.found) ASSERT_FALSE(e.reasons.empty()) << "no reason given: " << shown;
        for (const kwini::Reason& r : e.reasons)
            ASSERT_LE(r.line, view.lines().size()) << shown << ": " << r.message;

        ExpectLandingsAsTheLibraryAnswers(view, kwini::ResolveFile(view), path, shown);
        for (const kwini::Reason& finding : kwini::LintFile(view)) {
            ASSERT_FALSE(finding.code.empty() || finding.message.empty()) << shown;
            ASSERT_LE(finding.line, view.lines().size()) << shown << ": " << finding.message;
        }
    }
}

// The line numbers are an editor's: every line break a person sees counts.
TEST(ExplainLookup, CountsLinesAsAnEditorDoes) {
    const kwini::EditorView view("; a\nb\r\n[A]\rx=1\r\n k=v\r\n",
                                 kwinifile::platform::LeadByteSet{});
    const kwini::Explanation e = kwini::ExplainLookup(view, "A", "k");
    ASSERT_FALSE(e.lookup.found);
    ASSERT_EQ(e.reasons.front().code, "key-indented");
    EXPECT_EQ(e.reasons.front().line, 5u);
}

}  // namespace
}  // namespace kwinifile_test
