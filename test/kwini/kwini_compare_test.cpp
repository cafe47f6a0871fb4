// SPDX-License-Identifier: MIT
// kwini compare run as a user runs it: on Windows against the profile
// functions themselves, elsewhere against their rules; both must say the
// same of a file.
#include "run_program.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

class KwiniCompare : public ::testing::Test {
protected:
    ProgramRun Compare(const std::string& bytes, bool json) {
        const std::string path = directory_.Write("compare.ini", bytes);
        std::vector<std::string> arguments = {"compare", path};
        if (json) arguments.push_back("--json");
        ProgramRun run = RunProgram(KWINI_PROGRAM_PATH, arguments, directory_.path());
        // The file's name is the directory's; what follows it is the answer.
        std::string inJson;
        // JSON doubles each backslash, so a path such as C:\t\compare.ini stands there as
        // C:\\t\\compare.ini and has to be searched for in that form too. Without backslashes both
        // forms are the same text.
        for (const char c : path) inJson += c == '\\' ? std::string("\\\\") : std::string(1, c);
        for (const std::string& name : {path, inJson}) {
            const std::size_t at = run.output.find(name);
            if (at != std::string::npos) run.output.replace(at, name.size(), "FILE");
        }
        return run;
    }

    ScratchDirectory directory_;
};

TEST_F(KwiniCompare, ListsEveryKeyReadOtherwiseAsJson) {
    const ProgramRun run = Compare("[Display]\r\n Width = 640 \r\nTitle=\"Main\"\r\n[display]\r\nDepth=8\r\n", true);
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(run.output,
              "{\"schema\":1,\"file\":\"FILE\",\"differences\":["
              "{\"section\":\"Display\",\"key\":\"Width\",\"line\":2,\"profile\":\"640\","
              "\"kwinifile\":null,\"reason\":\"key-indented\"},"
              "{\"section\":\"Display\",\"key\":\"Title\",\"line\":3,\"profile\":\"Main\","
              "\"kwinifile\":\"\\\"Main\\\"\",\"reason\":\"quotes\"},"
              "{\"section\":\"display\",\"key\":\"Width\",\"line\":2,\"profile\":\"640\","
              "\"kwinifile\":null,\"reason\":\"section-case\"},"
              "{\"section\":\"display\",\"key\":\"Title\",\"line\":3,\"profile\":\"Main\","
              "\"kwinifile\":null,\"reason\":\"section-case\"}]}\n");
}

TEST_F(KwiniCompare, SaysNothingAndExitsZeroWhenBothReadAlike) {
    const ProgramRun run = Compare("[A]\r\nk=v  \r\n;note\r\n[B]\r\nj=\r\n", false);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "");
}

TEST_F(KwiniCompare, GivesLineCodeValuesAndReasonAsText) {
    const ProgramRun run = Compare("[A]\nk=v\n", false);
    EXPECT_EQ(run.status, 1) << run.errors;
    // Only the start is compared, which leaves the wording of the reason after the semicolon free
    // to change.
    const std::string lead = "FILE:2: lf-line-ends: [A] k: profile \"v\", kwinifile none; ";
    EXPECT_EQ(run.output.compare(0, lead.size(), lead), 0) << run.output;
}

// A header or key line that a lone LF hides is told as why tells it: as the
// line that holds the header or the key.
TEST_F(KwiniCompare, TellsAHiddenLineAsWhyDoes) {
    const struct {
        std::string file, section, key, line, holds;
    } cases[] = {{"[A]\r\n;c\n[B]\r\nk=v\r\n", "B", "k", "4", "line 3 holds [B], but "},
                 {"[A]\r\n;c\nj=2\r\n", "A", "j", "3", "line 3 holds the key, but "}};
    for (const auto& c : cases) {
        const ProgramRun compare = Compare(c.file, false);
        const std::string lead = "FILE:" + c.line + ": lone-lf: [" + c.section + "] " + c.key + ": profile ";
        EXPECT_EQ(compare.output.compare(0, lead.size(), lead), 0) << compare.output;
        const std::size_t told = compare.output.find("; " + c.holds);
        ASSERT_NE(told, std::string::npos) << compare.output;
        const ProgramRun why = RunProgram(KWINI_PROGRAM_PATH,
                                          {"why", directory_.PathOf("compare.ini"), c.section, c.key},
                                          directory_.path());
        // Adding 2 skips the "; " before the reason, and taking off 3 drops those two characters
        // and the final line end. This relies on compare printing a single line.
        const std::string sentence = compare.output.substr(told + 2, compare.output.size() - told - 3);
        EXPECT_NE(why.output.find("  " + sentence + "; fix with"), std::string::npos)
            << why.output << "\n" << sentence;
    }
}

TEST_F(KwiniCompare, ExitsTwoOnAFileThatDoesNotOpen) {
    const ProgramRun run = RunProgram(KWINI_PROGRAM_PATH, {"compare", directory_.PathOf("none.ini")},
                                      directory_.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("cannot open"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace kwinifile_test
