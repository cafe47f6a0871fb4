// kwini's analysis against the library, in one process and so under one code
// page: the verdict must be the library's on every case, and the first
// reason the one meant.
#include "analysis/explain_lookup.h"
#include "analysis/lint_file.h"
#include "analysis/resolve_file.h"
#include "kwinifile.h"
#include "lookup_cases.h"
#include "os_services.h"
#include "platform/platform.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

struct LibraryAnswer {
    bool found;
    std::string value;
};

LibraryAnswer AskLibrary(const std::string& path, const char* section, const char* key) {
    EXPECT_EQ(KwIniFileOpen(path.c_str()), KWINIFILE_OK);
    std::vector<char> buffer(4096);
    const bool found = KwIniFileGetString(path.c_str(), section, key, buffer.data(),
                                          static_cast<uint32_t>(buffer.size()),
                                          nullptr) == KWINIFILE_OK;
    EXPECT_EQ(KwIniFileClose(path.c_str()), KWINIFILE_OK);
    return {found, found ? std::string(buffer.data()) : std::string()};
}

TEST(ExplainLookup, JudgesEveryCaseAsTheLibraryDoes) {
    const bool doubleByte = AnsiCodePageIsDoubleByte();
    if (const char* meant = std::getenv("KWINIFILE_TEST_DOUBLE_BYTE")) {
        ASSERT_EQ(doubleByte, std::string(meant) == "1") << "not the code page this run is for";
    }
    ASSERT_EQ(kwini::ProcessLeadBytes().any, doubleByte);

    ScratchDirectory directory;
    for (const ExplainedLookup& c : ExplainedLookups()) {
        const std::string path = directory.Write("case.ini", c.file);
        const LibraryAnswer library = AskLibrary(path, c.section, c.key);
        const kwini::Explanation e =
            kwini::ExplainLookup(kwini::IniText(c.file, kwini::ProcessLeadBytes()), c.section, c.key);

        EXPECT_EQ(e.lookup.found, library.found) << c.what;
        EXPECT_EQ(e.lookup.value, library.value) << c.what;
        const std::string meant = doubleByte ? c.doubleByteReason : c.singleByteReason;
        EXPECT_EQ(meant.empty() || meant == "trailing-spaces" || meant == "value-spans-lines" ||
                      meant == "value-cut-at-nul",
                  library.found)
            << c.what << ": the table expects the other verdict";
        if (meant.empty()) {
            EXPECT_TRUE(e.reasons.empty()) << c.what << ": " << e.reasons.front().message;
        } else {
            ASSERT_FALSE(e.reasons.empty()) << c.what;
            EXPECT_EQ(e.reasons.front().code, meant) << c.what << ": " << e.reasons.front().message;
        }
    }
}

// Beyond the table: texts made of the bytes that matter to the search, in
// any order, looked up by names that may or may not be there; and every key
// that dump resolves, looked up in the library.
TEST(ExplainLookup, JudgesArbitraryTextsAsTheLibraryDoes) {
    const char* const pieces[] = {"[", "]", "A", "a", "k", "=", " ", "\r\n", "\r", "\n",
                                  "\x81", "\x82\xA0", "v"};
    const char* const names[] = {"A", "a", "k", ""};
    std::mt19937 random(6);
    ScratchDirectory directory;
    for (int round = 0; round < 400; ++round) {
        std::string file = round % 10 == 0 ? std::string(1, '\0') : std::string();
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) file += pieces[random() % std::size(pieces)];
        if (round % 7 == 0) file.insert(random() % (file.size() + 1), 1, '\0');
        const char* section = names[random() % std::size(names)];
        const char* key = names[random() % std::size(names)];

        const LibraryAnswer library = AskLibrary(directory.Write("case.ini", file), section, key);
        const kwini::Explanation e =
            kwini::ExplainLookup(kwini::IniText(file, kwini::ProcessLeadBytes()), section, key);
        ASSERT_EQ(e.lookup.found, library.found) << testing::PrintToString(file);
        ASSERT_EQ(e.lookup.value, library.value) << testing::PrintToString(file);
        if (!e.lookup.found)
            ASSERT_FALSE(e.reasons.empty()) << "no reason given: " << testing::PrintToString(file);

        // Every key that dump says is found, the library finds, with that value.
        const kwini::IniText text(file, kwini::ProcessLeadBytes());
        for (const kwini::ResolvedSection& s : kwini::ResolveFile(text).sections) {
            for (const kwini::ResolvedKey& k : s.keys) {
                if (!k.found) continue;
                const LibraryAnswer resolved = AskLibrary(directory.PathOf("case.ini"),
                                                          s.name.c_str(), k.name.c_str());
                ASSERT_TRUE(resolved.found) << testing::PrintToString(file) << " " << k.name;
                ASSERT_EQ(resolved.value, k.value) << testing::PrintToString(file);
            }
        }
        for (const kwini::Reason& finding : kwini::LintFile(text))
            ASSERT_FALSE(finding.code.empty() || finding.message.empty())
                << testing::PrintToString(file);
    }
}

// The line numbers are an editor's: every line break a person sees counts.
TEST(ExplainLookup, CountsLinesAsAnEditorDoes) {
    const kwini::IniText text("; a\nb\r\n[A]\rx=1\r\n k=v\r\n", kwini::LeadBytes{});
    const kwini::Explanation e = kwini::ExplainLookup(text, "A", "k");
    ASSERT_FALSE(e.lookup.found);
    ASSERT_EQ(e.reasons.front().code, "key-indented");
    EXPECT_EQ(e.reasons.front().line, 5u);
}

}  // namespace
}  // namespace kwinifile_test
