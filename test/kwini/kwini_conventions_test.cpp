// SPDX-License-Identifier: MIT
// kwini as scripts and other programs use it: its version, the reasons of a
// refused open, a failed write, JSON that any parser reads, lint's fixes.
#include "kwinifile.h"
#include "os_failures.h"
#include "os_services.h"
#include "run_program.h"
#include "scratch_files.h"

#include "manual_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

// Holds the kwini program to what scripts rely on: exit statuses, exact error lines, one-line
// JSON, the fix that lint and why name, and help text that agrees with the manual. Each test
// writes test.ini in a scratch directory where it needs a file, runs the program as a child
// process and looks at the captured status, output and errors. Where the system matters, the
// expected text is chosen at run time by sharing modes or by the ANSI code page. The failed-write
// test sends standard output elsewhere, so it reads the errors back from a file.
class KwiniConventions : public ::testing::Test {
protected:
    ProgramRun Kwini(const std::vector<std::string>& arguments) {
        return RunProgram(KWINI_PROGRAM_PATH, arguments, directory_.path());
    }
    std::string Write(const std::string& bytes) { return directory_.Write("test.ini", bytes); }

    ScratchDirectory directory_;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A JSON object of schema 1 on one line, holding part.
void ExpectJson(const ProgramRun& run, int status, const std::string& part) {
    EXPECT_EQ(run.status, status);
    // 19 is the length of the prefix up to and including the colon after "file"; the path that
    // follows differs from run to run.
    EXPECT_EQ(run.output.compare(0, 19, "{\"schema\":1,\"file\":"), 0) << run.output;
    // The first line end must also be the last character, which makes the output exactly one
    // finished line. Empty output would satisfy this comparison by wrapping round, and it is the
    // prefix check before it that fails then.
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    EXPECT_TRUE(Contains(run.output, part)) << run.output;
}

TEST_F(KwiniConventions, VersionComesFromTheHeader) {
    for (const char* option : {"--version", "-V"}) {
        const ProgramRun run = Kwini({option});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.output, std::string("kwini ") + KWINIFILE_VERSION_STRING + "\n");
        EXPECT_EQ(run.errors, "");
    }
}

TEST_F(KwiniConventions, ARefusedOpenSaysWhyInTheSystemsWords) {
    struct Case {
        std::string path, reason;
    };
    // These two hold on every system: a name that was never written, and a directory given as the
    // file.
    std::vector<Case> cases = {
        {directory_.PathOf("absent.ini"), MissingFileMessage()},
        {directory_.path(), std::strerror(EISDIR)},
    };
    // A FIFO is read as a stream; a device is not, as it may never end. On
    // Windows a name is a device by its last part, whatever its extension.
    if (FilesHaveSharingModes()) {
        // The message gives the device in capitals, without folder or extension, so
        // C:\settings\Com1.conf is reported as COM1.
        const std::string reserved =
            " is a reserved device name on Windows, with any extension, and no file; give the "
            "file another name";
        cases.push_back({"nul.ini", "NUL" + reserved});
        cases.push_back({"C:\\settings\\Com1.conf", "COM1" + reserved});
        cases.push_back({"aux", "AUX" + reserved});
    } else {
        cases.push_back({DeviceNames().front(), "not a regular file (a socket or a device)"});
    }
    // Declared outside the if so that the hold lasts through the loop below. Released at the end
    // of the block, the file would open and the sharing case would fail.
    std::unique_ptr<FileHold> hold;
    if (FilesHaveSharingModes()) {
        const std::string held = Write("[A]\r\nk=v\r\n");
        hold = HoldFile(held, HoldKind::ReadWithoutSharing);
        ASSERT_TRUE(hold);
        cases.push_back({held, SharingViolationMessage()});
    }
    for (const Case& c : cases) {
        // An empty reason would mean that a helper had no message to give, and the comparison
        // below would then prove little.
        ASSERT_FALSE(c.reason.empty());
        // The first element spells out its type so that the braced list can be deduced; the others
        // follow from it. The dump with --json shows that a refused open prints no JSON either.
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"get", c.path, "A", "k"}, {"int", c.path, "A", "k"},
              {"why", c.path, "A", "k"}, {"lint", c.path}, {"dump", c.path, "--json"}}) {
            const ProgramRun run = Kwini(arguments);
            EXPECT_EQ(run.status, 2) << arguments[0] << " " << c.path;
            EXPECT_EQ(run.output, "");
            // The whole of standard error is compared, so any second line or extra word fails the
            // test.
            EXPECT_EQ(run.errors, "kwini: cannot open " + c.path + ": " + c.reason + "\n");
        }
    }
}

TEST_F(KwiniConventions, AFailedWriteIsStatusTwoWhateverWasFound) {
    const std::string path = Write("[A]\r\nk=v\r\n");
    const std::string errors = directory_.PathOf("errors");
    // These would end in different ways if the output could be written: get finds its key, int
    // falls back to its default and why looks for a missing key. The write failure must override
    // each of those results with 2.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"get", path, "A", "k"}, {"int", path, "A", "nope", "--default", "1"},
          {"why", path, "A", "nope"}, {"dump", path, "--json"}, {"--version"}}) {
        EXPECT_EQ(RunWithOutputFiles(KWINI_PROGRAM_PATH, arguments,
                                     FailingOutputPath(directory_.path()), errors),
                  2)
            << arguments[0];
        std::ifstream in(errors, std::ios::binary);
        std::string message;
        // Only the first line is read, and below only its first 38 characters, the fixed words,
        // are compared. The system's own reason may follow them.
        std::getline(in, message);
        EXPECT_EQ(message.compare(0, 38, "kwini: cannot write to standard output"), 0) << message;
    }
}

TEST_F(KwiniConventions, JsonIsUtf8WithTheExactBytesBesideTheRest) {
    const std::string path =
        Write("[A]\r\nk=caf\xC3\xA9\r\nlatin=\xE9t\xE9  \r\nsjis=\x83\x81\x83\x82\r\n[A]\r\nj=1\r\n");
    // The value is followed directly by header_line, so this also proves that valid UTF-8 gets no
    // value_bytes.
    ExpectJson(Kwini({"why", "--json", path, "A", "k"}), 0,
               "\"section\":\"A\",\"key\":\"k\",\"found\":true,\"value\":\"caf\xC3\xA9\","
               "\"header_line\":1,\"key_line\":2,\"reasons\":[]}\n");

    // Bytes that are no UTF-8: readable text under the code page where
    // there is one, U+FFFD where not, and the bytes themselves in hex.
    const std::string unknown = "\xEF\xBF\xBD";
    struct Case {
        const char* key;
        const char* hex;
        std::string posixText, cp1252Text, cp932Text;  // empty: not judged there
    };
    const Case cases[] = {
        {"latin", "e974e9", unknown + "t" + unknown, "\xC3\xA9t\xC3\xA9", ""},
        {"sjis", "83818382", unknown + unknown + unknown + unknown, "",
         "\xE3\x83\xA1\xE3\x83\xA2"},
    };
    const unsigned codePage = AnsiCodePage();
    for (const Case& c : cases) {
        const ProgramRun run = Kwini({"why", path, "A", c.key, "--json"});
        ExpectJson(run, 0, std::string("\"value_bytes\":\"") + c.hex + "\",\"header_line\"");
        // Code page 0 means that there is none, and the U+FFFD text applies. An empty text skips
        // the check of the readable value, but the hex has been checked by then on every system.
        const std::string& text = codePage == 0 ? c.posixText : codePage == 1252 ? c.cp1252Text
                                                                                  : c.cp932Text;
        if (!text.empty())
            EXPECT_TRUE(Contains(run.output, "\"value\":\"" + text + "\",\"value_bytes\""))
                << c.key << ": " << run.output;
    }

    ExpectJson(Kwini({"dump", path, "--json"}), 0,
               "{\"line\":5,\"name\":\"A\",\"searched\":false,\"first_line\":1,\"keys\":[{\"line\":6,"
               "\"key\":\"j\",\"value\":\"1\",\"found\":false,\"found_line\":null}]}]}\n");
}

TEST_F(KwiniConventions, LintAndWhyNameKwiniFixForWhatItMends) {
    struct Case {
        const char* bytes;
        const char* code;
        const char* line;  // as JSON gives it
    };
    const Case cases[] = {
        {"[A]\nk=v\n", "lf-line-ends", "null"},
        {"[A]\rk=v\r", "cr-line-ends", "null"},
        {"\xEF\xBB\xBF[A]\r\nk=v\r\n", "bom", "1"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.bytes);
        const std::string fix = "; fix with kwini fix --in-place ";
        const ProgramRun text = Kwini({"lint", path});
        EXPECT_EQ(text.status, 1);
        EXPECT_EQ(text.output.compare(0, path.size(), path), 0) << text.output;
        EXPECT_TRUE(Contains(text.output, std::string(c.code) + ": ")) << text.output;
        EXPECT_TRUE(Contains(text.output, fix)) << text.output;
        // The path has to come after the command as well, so that the fix can be run as printed.
        EXPECT_TRUE(Contains(text.output.substr(text.output.find(fix)), path)) << text.output;
        EXPECT_FALSE(Contains(text.output, "unix2dos") || Contains(text.output, "sed ")) << text.output;

        const ProgramRun why = Kwini({"why", path, "A", "k"});
        EXPECT_EQ(why.status, 1);
        EXPECT_TRUE(Contains(why.output, fix)) << why.output;

        const ProgramRun json = Kwini({"lint", "--json", path});
        ExpectJson(json, 1,
                   std::string("\"findings\":[{\"code\":\"") + c.code + "\",\"line\":" + c.line + ",");
        EXPECT_TRUE(Contains(json.output, "\"fix\":\"kwini fix --in-place ")) << json.output;
        ExpectJson(Kwini({"why", "--json", path, "A", "k"}), 1, "\"fix\":\"kwini fix --in-place ");
    }
    // A byte-order mark of UTF-16 in a file of no UTF-16 is not fix's to drop.
    const ProgramRun utf16Mark = Kwini({"lint", Write("\xFF\xFE[A]\r\nk=v\r\n")});
    EXPECT_TRUE(Contains(utf16Mark.output, "bom: ")) << utf16Mark.output;
    EXPECT_FALSE(Contains(utf16Mark.output, "fix with")) << utf16Mark.output;
}

// Every command's line in kwini --help has its words in one column.
// Every command and every option it takes, in its --help, in kwini --help
// and in the manual's synopsis and options.
TEST_F(KwiniConventions, HelpAndManualCoverEveryCommandAndOption) {
    const std::string manual = ManualText();
    ASSERT_FALSE(manual.empty());
    const std::string overview = Kwini({"--help"}).output;
    // The two spellings differ because the manual is roff source, where a hyphen is written \- and
    // the brackets around SECTION are set off by blanks.
    const struct {
        const char* verb;
        std::vector<std::string> options;  // as --help spells them
        std::vector<std::string> manual;   // as the manual spells them
    } commands[] = {
        {"get", {"--default TEXT", "--json", "-z"}, {"\\-\\-default", "\\-\\-json", "\\-z"}},
        {"int", {"--default N", "--json", "-z"}, {"\\-\\-default", "\\-\\-json", "\\-z"}},
        {"list", {"[SECTION]", "--json", "-z"}, {"[ SECTION ]", "\\-\\-json", "\\-z"}},
        {"why", {"--json"}, {"\\-\\-json"}},
        {"lint", {"--json"}, {"\\-\\-json"}},
        {"dump", {"--json"}, {"\\-\\-json"}},
        {"fix", {"-o OUT", "--in-place"}, {"\\-o", "\\-\\-in\\-place"}},
        {"compare", {"--json"}, {"\\-\\-json"}},
    };
    for (const auto& c : commands) {
        const std::string verb = c.verb;
        const ProgramRun help = Kwini({verb, "--help"});
        EXPECT_EQ(help.status, 0) << verb;
        EXPECT_TRUE(Contains(overview, "  kwini " + verb + " FILE")) << verb;
        // The synopsis line of the command, up to the next .br.
        const std::size_t synopsis = manual.find(".B kwini " + verb + "\n");
        ASSERT_NE(synopsis, std::string::npos) << verb;
        const std::string line = manual.substr(synopsis, manual.find(".br", synopsis) - synopsis);
        EXPECT_TRUE(Contains(manual, ".BI \"" + verb + " ")) << verb << ": no entry under COMMANDS";
        for (const std::string& option : c.options)
            EXPECT_TRUE(Contains(help.output, option)) << verb << " --help: " << option;
        for (const std::string& option : c.manual) {
            EXPECT_TRUE(Contains(line, option)) << verb << " synopsis: " << option;
            // A bracketed entry is a positional argument. It belongs in the synopsis but has no
            // entry under OPTIONS.
            if (option[0] == '[') continue;
            // An entry under OPTIONS for it that names this command.
            bool named = false;
            const std::size_t end = manual.find(".SH FINDINGS");
            // Walks the entries from one .TP to the next, until one fits or the FINDINGS section
            // begins. When no further .TP follows, find gives npos, which ends the loop as well.
            for (std::size_t at = manual.find(".SH OPTIONS"); !named && at < end;) {
                const std::size_t entry = manual.find("\n.TP\n", at);
                if (entry >= end) break;
                const std::size_t next = manual.find("\n.TP\n", entry + 1);
                const std::string text = manual.substr(entry, std::min(next, end) - entry);
                // The entry's text starts with the five characters of "\n.TP\n", so a search from
                // 5 finds the end of the title line.
                const std::size_t title = text.find('\n', 5);
                // The option must be in the title, and the verb anywhere in the entry in one of
                // three roff spellings. The blank added to \-o keeps it from matching a long
                // option that begins with o, since \-\-o contains \-o too.
                named = Contains(text.substr(0, title), option + (option == "\\-o" ? " " : "")) &&
                        (Contains(text, "( " + verb) || Contains(text, "BR " + verb) ||
                         Contains(text, "(" + verb + ")"));
                at = next;
            }
            EXPECT_TRUE(named) << verb << ": no entry under OPTIONS for " << option;
        }
    }
}

TEST_F(KwiniConventions, HelpColumnsAreAligned) {
    const ProgramRun help = Kwini({"--help"});
    std::size_t column = 0, lines = 0;
    for (std::size_t at = 0, end; (end = help.output.find('\n', at)) != std::string::npos;
         at = end + 1) {
        const std::string line = help.output.substr(at, end - at);
        if (line.compare(0, 8, "  kwini ") != 0) continue;
        // The search starts at 2 to pass over the line's own indent. The next pair of blanks is
        // then the gap between the command and its words, which means a command's usage may hold
        // single blanks only.
        const std::size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        const std::size_t words = line.find_first_not_of(' ', gap);
        // 0 stands for not set yet: the first command line sets the column, and the later ones are
        // held to it.
        if (column == 0) column = words;
        EXPECT_EQ(words, column) << line;
        ++lines;
    }
    // Without this the test would pass on help text in which no line matched.
    EXPECT_GE(lines, 6u) << help.output;
}

}  // namespace
}  // namespace kwinifile_test
