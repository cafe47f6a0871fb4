// SPDX-License-Identifier: MIT
// The kwini program itself, run as a user runs it: why against the library
// on every case, the library's answers from get and int, exit statuses, and
// output that programs can read.
#include "kwinifile.h"
#include "lookup_cases.h"
#include "os_services.h"
#include "run_program.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

// Runs the built program against files in a scratch directory that the fixture owns, so each test
// starts with its own. Every Write uses the one name test.ini, so the path stays the same while
// the content changes: a test must finish its runs on one file before it writes the next.
class KwiniProgram : public ::testing::Test {
protected:
    ProgramRun Kwini(const std::vector<std::string>& arguments) {
        return RunProgram(KWINI_PROGRAM_PATH, arguments, directory_.path());
    }
    std::string Write(const std::string& bytes) { return directory_.Write("test.ini", bytes); }

    ScratchDirectory directory_;
};

// Asks for the size alone, with a null buffer of 0 bytes, and takes any result but KWINIFILE_OK as
// not found, so a missing section and a missing key look alike here. Open and close are paired in
// each call, so the next case can rewrite the same path. The checks are EXPECT because gtest's
// ASSERT cannot be used in a function that returns a value.
bool LibraryFinds(const std::string& path, const char* section, const char* key) {
    EXPECT_EQ(KwIniFileOpen(path.c_str()), KWINIFILE_OK);
    uint32_t size = 0;
    const bool found =
        KwIniFileGetString(path.c_str(), section, key, nullptr, 0, &size) == KWINIFILE_OK;
    EXPECT_EQ(KwIniFileClose(path.c_str()), KWINIFILE_OK);
    return found;
}

bool IsAscii(const char* name) {
    for (; *name; ++name) {
        // Where char is signed, a byte such as 0x82 is negative and would pass as less than 0x80;
        // the cast makes it 130. An empty name counts as ASCII.
        if (static_cast<unsigned char>(*name) >= 0x80) return false;
    }
    return true;
}

TEST_F(KwiniProgram, WhyGivesTheLibrarysVerdictOnEveryCase) {
    for (const LookupCase& c : LookupCases()) {
        // A command line carries names through the code page's characters;
        // the two-byte names are the analysis test's to check.
        if (!IsAscii(c.section) || !IsAscii(c.key)) continue;
        const std::string path = Write(c.file);
        const bool found = LibraryFinds(path, c.section, c.key);
        const ProgramRun why = Kwini({"why", path, c.section, c.key});
        EXPECT_EQ(why.status, found ? 0 : 1) << c.what << "\n" << why.output << why.errors;
        // The counts are the lengths of the two openings, 7 for "found: " and 11 for "not found:
        // ". What follows them, the value or the reason, is not compared here.
        EXPECT_EQ(why.output.compare(0, found ? 7 : 11, found ? "found: " : "not found: "), 0)
            << c.what << "\n"
            << why.output;
    }
}

TEST_F(KwiniProgram, GetPrintsTheValueOfAnyLength) {
    const std::string longValue(10000, 'v');
    // The two blanks that end k's value are dropped, but trimming stops at the tab, so the tab and
    // the blank before it are printed. The long value has 10000 bytes, so a shorter fixed buffer
    // in the program would show as a cut line.
    const std::string path = Write("[A]\r\nk=a b \t  \r\nlong=" + longValue + "\r\n");
    const ProgramRun spaces = Kwini({"get", path, "A", "k"});
    EXPECT_EQ(spaces.status, 0);
    EXPECT_EQ(spaces.output, "a b \t\n");
    const ProgramRun longRun = Kwini({"get", path, "A", "long"});
    EXPECT_EQ(longRun.status, 0);
    EXPECT_EQ(longRun.output, longValue + "\n");

    // A missing key leaves standard output empty and puts the message on the error stream, so a
    // script never takes the message for a value. Status 1 means the key is not there; the absent
    // file below gives 2.
    const ProgramRun missing = Kwini({"get", path, "A", "nope"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.output, "");
    EXPECT_NE(missing.errors.find("no key nope"), std::string::npos) << missing.errors;
    EXPECT_EQ(Kwini({"get", directory_.PathOf("absent.ini"), "A", "k"}).status, 2);
}

TEST_F(KwiniProgram, IntReadsNumbersAsTheLibraryDoes) {
    const std::string path =
        Write("[A]\r\nn= -42px\r\nword=abc\r\nlong=" + std::string(32, '1') + "\r\n");
    // The blank after the equals sign is skipped, the sign is read and reading stops at the p, so
    // " -42px" gives -42. A value with no digits at all, abc, gives 0 and not a failure.
    EXPECT_EQ(Kwini({"int", path, "A", "n"}).output, "-42\n");
    EXPECT_EQ(Kwini({"int", path, "A", "word"}).output, "0\n");
    EXPECT_EQ(Kwini({"int", path, "A", "nope"}).status, 1);
    // Printing the default asked for is the command's success.
    const ProgramRun missing = Kwini({"int", path, "A", "nope", "--default", "-7"});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.output, "-7\n");
    EXPECT_EQ(missing.errors, "");
    // The key exists but its 32 digits are too long to be read as a number. The default takes its
    // place with status 0, and the error stream still tells why, unlike for the missing key above,
    // where nothing is said.
    const ProgramRun tooLong = Kwini({"int", path, "A", "long", "--default", "5"});
    EXPECT_EQ(tooLong.status, 0);
    EXPECT_EQ(tooLong.output, "5\n");
    EXPECT_NE(tooLong.errors.find("32 bytes"), std::string::npos) << tooLong.errors;
}

TEST_F(KwiniProgram, WrongUsageIsStatusTwoWithOneLine) {
    const std::string path = Write("[A]\r\nk=v\r\n");
    // The path names a file that exists and has the key, so status 2 comes from the arguments and
    // not from a failed open. The number after --default is read strictly: 12x is refused, though
    // int accepts text after the digits in a file's value. Two options that are good alone, --json
    // and -z, are refused together.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"fetch", path},
        {"get", path, "A"},
        {"why", path, "A", "k", "extra"},
        {"int", path, "A", "k", "--default", "12x"},
        {"get", path, "A", "k", "--in-place"},
        {"get", path, "A", "k", "--default"},
        {"get", path, "A", "k", "--json", "-z"},
        {"list", path, "A", "k"},
        {"lint", path, "-z"},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        const ProgramRun run = Kwini(arguments);
        EXPECT_EQ(run.status, 2) << run.errors;
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
    // An argument too many is named.
    const ProgramRun extra = Kwini({"compare", path, "other.ini"});
    EXPECT_EQ(extra.errors,
              "kwini: compare needs FILE, and \"other.ini\" is one argument too many "
              "(kwini --help tells more)\n");
    for (const char* verb : {"get", "int", "why", "lint", "dump", "list"}) {
        const ProgramRun help = Kwini({verb, "--help"});
        EXPECT_EQ(help.status, 0);
        // 13 is the length of "usage: kwini ", so for get the first 16 bytes are compared, and the
        // rest of the help may change freely.
        EXPECT_EQ(help.output.compare(0, 13 + std::string(verb).size(),
                                      std::string("usage: kwini ") + verb),
                  0)
            << help.output;
    }
    // What the library does not open, kwini does not read either.
    EXPECT_EQ(Kwini({"why", directory_.PathOf("absent.ini"), "A", "k"}).status, 2);
    EXPECT_EQ(Kwini({"why", directory_.path(), "A", "k"}).status, 2);
    EXPECT_EQ(Kwini({"lint", directory_.path()}).status, 2);
    EXPECT_EQ(Kwini({"dump", directory_.path()}).status, 2);
}

TEST_F(KwiniProgram, ListPrintsWhatTheLibraryLists) {
    const bool doubleByte = AnsiCodePageIsDoubleByte();
    for (const ListCase& c : ListCases()) {
        const ExpectedList& expected = c.Under(doubleByte);
        const std::string path = Write(c.file);
        std::vector<std::string> command = {"list", path, "-z"};
        // The section goes in after the path, giving list FILE SECTION -z. A null section in the
        // table asks for the names of the sections, and then the argument is left out.
        if (c.section != nullptr) command.insert(command.begin() + 2, c.section);
        const ProgramRun run = Kwini(command);
        if (expected.result != KWINIFILE_OK) {
            EXPECT_EQ(run.status, 1) << c.what;
            EXPECT_EQ(run.output, "") << c.what;
            EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << c.what << run.errors;
            continue;
        }
        // -z ends each name with the NUL the library ends it with; only the
        // list's closing NUL is not printed.
        const std::string bytes = expected.Bytes();
        EXPECT_EQ(run.status, 0) << c.what << run.errors;
        // Names B and A come from the library as B, NUL, A, NUL and a closing NUL; the substr
        // drops that last byte.
        EXPECT_EQ(run.output, bytes.substr(0, bytes.size() - 1)) << c.what;
    }
    // One name a line, in file order, each once; JSON names the kind listed.
    const std::string path = Write("[B]\r\nk=1\r\n[A]\r\nx=2\r\n[B]\r\nj=3\r\n[E]\r\n");
    // [B] stands twice in the file but is listed once, at its first place. Its keys come from the
    // first [B] alone, so j is not listed below. A section without keys, E, is a success with no
    // output, while the absent Z is status 1.
    EXPECT_EQ(Kwini({"list", path}).output, "B\nA\nE\n");
    EXPECT_EQ(Kwini({"list", path, "B"}).output, "k\n");
    const ProgramRun empty = Kwini({"list", path, "E"});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.output, "");
    EXPECT_EQ(Kwini({"list", path, "--json"}).output.substr(0, 10), "{\"schema\":");
    EXPECT_NE(
        Kwini({"list", path, "--json"})
            .output.find("\"sections\":[{\"name\":\"B\"},{\"name\":\"A\"},{\"name\":\"E\"}]}"),
        std::string::npos);
    EXPECT_NE(Kwini({"list", path, "B", "--json"})
                  .output.find("\"section\":\"B\",\"keys\":[{\"name\":\"k\"}]}"),
              std::string::npos);
    EXPECT_EQ(Kwini({"list", path, "Z"}).status, 1);
}

TEST_F(KwiniProgram, GetAndIntTakeADefaultNulEndsAndJson) {
    const std::string path = Write("[A]\r\nk=v  \r\nn=42\r\nw=abc\r\n");
    // Builds the whole object that --json prints. The value is passed as ready JSON text, so that
    // strings come quoted and numbers and null bare. The path goes in unescaped; the loop over the
    // cases escapes it.
    const auto json = [&path](const std::string& key, bool found, const std::string& value) {
        return "{\"schema\":1,\"file\":\"" + path + "\",\"section\":\"A\",\"key\":\"" + key +
               "\",\"found\":" + (found ? "true" : "false") + ",\"value\":" + value + "}\n";
    };
    // Outputs with a NUL are built with an explicit length, since a plain literal would end at the
    // NUL. A default turns status 1 into 0, but found stays false in the JSON, so a reader can
    // still tell a default from a value in the file. An empty default counts as given and prints a
    // bare newline.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string output;
    } cases[] = {
        {{"get", path, "A", "k", "-z"}, 0, std::string("v\0", 2)},
        {{"get", path, "A", "x", "--default", ""}, 0, "\n"},
        {{"get", path, "A", "x", "--default", "d e", "-z"}, 0, std::string("d e\0", 4)},
        {{"get", path, "A", "k", "--default", "d"}, 0, "v\n"},
        {{"int", path, "A", "n", "-z"}, 0, std::string("42\0", 3)},
        {{"get", path, "A", "k", "--json"}, 0, json("k", true, "\"v\"")},
        {{"get", path, "A", "x", "--json"}, 1, json("x", false, "null")},
        {{"get", path, "A", "x", "--json", "--default", "d"}, 0, json("x", false, "\"d\"")},
        {{"int", path, "A", "n", "--json"}, 0, json("n", true, "42")},
        {{"int", path, "A", "x", "--json", "--default", "-3"}, 0, json("x", false, "-3")},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Kwini(c.arguments);
        std::string shown;
        for (const std::string& a : c.arguments) shown += a + " ";
        EXPECT_EQ(run.status, c.status) << shown << run.errors;
        // Under Wine the path in JSON has its backslashes escaped.
        std::string expected = c.output;
        // Stepping by 2 passes both the inserted backslash and the one it escapes; a smaller step
        // would find the same one again without end. No case has a backslash of its own, so this
        // touches the path alone.
        for (std::size_t at = 0; (at = expected.find('\\', at)) != std::string::npos; at += 2)
            expected.insert(at, 1, '\\');
        EXPECT_EQ(run.output, expected) << shown;
    }
    // A value that is no number still says so beside --json.
    EXPECT_NE(Kwini({"int", path, "A", "w", "--json"}).errors.find("no number"), std::string::npos);
}

TEST_F(KwiniProgram, LintTellsAMostlyLfFileOnceAndGroupsItsLoneLfs) {
    // Shaped as php.ini-development: two CR LF lines among many LF ones.
    std::string bytes = "; settings\r\n[PHP]\r\n; engine\n";
    for (int i = 0; i < 8; ++i) bytes += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    const std::string path = Write(bytes);
    const ProgramRun text = Kwini({"lint", path});
    EXPECT_EQ(text.status, 1);
    // One fix line, for the whole file; one line for the eight lone LFs.
    const std::string fix = "; fix with kwini fix --in-place " + path + "\n";
    const std::size_t end = text.output.find('\n');
    ASSERT_NE(end, std::string::npos) << text.output;
    const std::string first = text.output.substr(0, end + 1), rest = text.output.substr(end + 1);
    EXPECT_EQ(first.compare(0, path.size() + 12, path + ": mostly-lf:"), 0) << first;
    EXPECT_NE(first.find("CR LF on 2 lines only"), std::string::npos) << first;
    EXPECT_EQ(first.substr(first.size() - fix.size()), fix) << first;
    // The comparison covers all that is left of the output, so a second fix line or an ungrouped
    // finding would fail it. Five line numbers are written out and the other three are counted.
    EXPECT_EQ(rest, path +
                        ":4: lone-lf: 8 lines follow a lone LF and are part of the line above "
                        "for the library: lines 4, 5, 6, 7, 8 and 3 more\n");
    // The JSON keeps every line.
    const std::string json = Kwini({"lint", path, "--json"}).output;
    std::size_t loneLf = 0;
    for (std::size_t at = 0; (at = json.find("\"code\":\"lone-lf\"", at)) != std::string::npos;
         ++at)
        ++loneLf;
    EXPECT_EQ(loneLf, 8u) << json;
    // A file of CR LF lines keeps a line, and a fix, for each lone LF.
    const std::string few = Write("[A]\r\n; c\nj=2\r\ni=3\r\nh=4\r\n");
    EXPECT_EQ(Kwini({"lint", few}).output,
              few +
                  ":3: lone-lf: line 2 ends with a lone LF, not CR LF, so for the library line 3 "
                  "is part of it; fix with kwini fix --in-place " +
                  few + "\n");
}

// lint prints each finding as it is found; the grouped lone LFs still stand
// at the first of them, with the findings between and after them in order.
TEST_F(KwiniProgram, LintPrintsFindingsInFileOrderAroundTheGroupedLoneLfs) {
    const std::string path = Write("; s\r\n[PHP]\r\n k=1\n; e\na=1\nb=2\n c=3\nd=4\n");
    const std::string output = Kwini({"lint", path}).output;
    const std::size_t end = output.find('\n');
    ASSERT_NE(end, std::string::npos) << output;
    EXPECT_EQ(output.compare(0, path.size() + 12, path + ": mostly-lf:"), 0) << output;
    EXPECT_EQ(output.substr(end + 1),
              path +
                  ":3: key-indented: \" k=1\" has blanks before the key; a key line must "
                  "begin with \"k=\"\n" +
                  path +
                  ":5: lone-lf: 4 lines follow a lone LF and are part of the line above for the "
                  "library: lines 5, 6, 7 and 8\n" +
                  path +
                  ":7: key-indented: \" c=3\" has blanks before the key; a key line must "
                  "begin with \"c=\"\n");
    // A file without findings is an empty list.
    const std::string clean = Write("[A]\r\nk=v\r\n");
    const std::string json = Kwini({"lint", clean, "--json"}).output;
    const std::string tail = ",\"findings\":[]}\n";
    EXPECT_EQ(json.compare(0, 19, "{\"schema\":1,\"file\":"), 0) << json;
    // Keeps the subtraction below from wrapping round when the output is too short, which would
    // make substr throw.
    ASSERT_GT(json.size(), tail.size()) << json;
    EXPECT_EQ(json.substr(json.size() - tail.size()), tail) << json;
}

TEST_F(KwiniProgram, LintIsSilentOnlyOnAFileReadAsWritten) {
    // The key k stands in both sections, which is no shadowing: a repeat counts within one
    // section.
    const ProgramRun clean =
        Kwini({"lint", Write("; comment\r\n[A]\r\nk=v\r\n\r\n[B]\r\nk=w\r\n")});
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.output, "");
    const std::string path = Write("[A]\r\n k=v\r\nk=w\r\nk=x\r\n");
    const ProgramRun traps = Kwini({"lint", path});
    EXPECT_EQ(traps.status, 1);
    EXPECT_EQ(traps.output, path +
                                ":2: key-indented: \" k=v\" has blanks before the key; a key "
                                "line must begin with \"k=\"\n" +
                                path +
                                ":4: key-shadowed: a lookup of [A] k finds line 3 instead\n");
}

}  // namespace
}  // namespace kwinifile_test
