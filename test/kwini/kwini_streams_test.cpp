// SPDX-License-Identifier: MIT
// kwini on what is no file on disk and on what it mends: fix's three
// outputs, standard input and pipes for every command with nothing left
// behind, the file-wide cause said at once, and a reader that has gone.
#include "os_failures.h"
#include "os_services.h"
#include "run_program.h"
#include "scratch_files.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

namespace fs = std::filesystem;

// Runs kwini on files, standard input and pipes, and checks what it writes, what it says and what
// it leaves behind. The fixture points the temporary folder at an empty one of its own for the
// length of a test and puts the former setting back afterwards, so a leftover private copy shows
// up as an entry there. Commands run on a file serve as the model for the same commands on a
// stream, once the names are made equal. Member order matters: the scratch directory has to exist
// before the temporary path is formed from it.
class KwiniStreams : public ::testing::Test {
protected:
    KwiniStreams() : temporary_(directory_.PathOf("temporary")) {
        fs::create_directory(temporary_);
        before_ = UseTemporaryFolder(temporary_);
    }
    ~KwiniStreams() override { UseTemporaryFolder(before_); }
    ProgramRun Kwini(const std::vector<std::string>& arguments, const std::string* input = nullptr) {
        return RunProgram(KWINI_PROGRAM_PATH, arguments, directory_.path(), input);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        return directory_.Write(name, bytes);
    }
    // kwini's private copies must all be gone again.
    void ExpectNoTemporaryFiles(const std::string& what) {
        // The text after the check is evaluated only when it fails, so the iterator is read only
        // when the folder has an entry.
        EXPECT_TRUE(fs::is_empty(temporary_)) << what << " left " << fs::directory_iterator(temporary_)->path();
    }

    ScratchDirectory directory_;
    std::string temporary_;
    std::string before_;
};

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// text with every from replaced by to.
std::string Renamed(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Mixes what fix has to treat: a byte-order mark, LF alone, CR alone and a proper CR LF. In the
// expected result the mark is gone, the LF and the CR after the tab have become two CR LF, and the
// tab and the last line are as they were.
const char kLfFile[] = "\xEF\xBB\xBF[A]\nk=v\t\n\rn=12\r\n";
const char kFixedFile[] = "[A]\r\nk=v\t\r\n\r\nn=12\r\n";

TEST_F(KwiniStreams, FixWritesToStandardOutputToOutOrInPlace) {
    const std::string path = Write("lf.ini", kLfFile);
    const ProgramRun toOutput = Kwini({"fix", path});
    EXPECT_EQ(toOutput.status, 0) << toOutput.errors;
    EXPECT_EQ(toOutput.output, kFixedFile);
    // Writing to standard output must leave the source file as it was.
    EXPECT_EQ(Read(path), kLfFile);

    const std::string out = directory_.PathOf("out.ini");
    for (int round = 0; round < 2; ++round) {  // a new OUT, then one replaced
        const ProgramRun toOut = Kwini({"fix", path, "-o", out});
        EXPECT_EQ(toOut.status, 0) << toOut.errors;
        EXPECT_EQ(toOut.output, "");
        EXPECT_EQ(Read(out), kFixedFile);
    }

    // Run on a file already fixed, it changes nothing.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The mode is read back, not taken from the line above, because a system may not keep every
    // bit asked for. The check in the loop then shows whether fixing in place preserves it.
    const fs::perms mode = fs::status(path).permissions();
    // The first round mends the file and the second finds it mended; both must succeed with the
    // same bytes.
    for (int round = 0; round < 2; ++round) {
        const ProgramRun inPlace = Kwini({"fix", "--in-place", path});
        EXPECT_EQ(inPlace.status, 0) << inPlace.errors;
        EXPECT_EQ(inPlace.output, "");
        EXPECT_EQ(Read(path), kFixedFile);
        EXPECT_EQ(fs::status(path).permissions(), mode);
    }
    EXPECT_EQ(Kwini({"lint", path}).status, 0);

    // Nothing but what was asked for stands in the folder.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // stdout and stderr come from the program runs, which are given this folder, and temporary is
    // the fixture's. A working file that fix left beside its target would be one name too many.
    EXPECT_EQ(names, (std::vector<std::string>{"lf.ini", "out.ini", "stderr", "stdout", "temporary"}));
}

TEST_F(KwiniStreams, FixRefusesUtf16AndWrongUsageTouchingNothing) {
    using namespace std::string_literals;
    // The s suffix keeps the whole length. Built from a plain literal, the string would end at the
    // first zero byte.
    const std::string utf16 = "\xFF\xFE[\0A\0]\0\n\0"s;
    const std::string path = Write("utf16.ini", utf16);
    const std::string out = directory_.PathOf("out.ini");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"fix", path}, {"fix", path, "-o", out}, {"fix", "--in-place", path}}) {
        const ProgramRun run = Kwini(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors, "kwini: cannot fix " + path +
                                  ": the file is UTF-16, whose line ends are two bytes each; "
                                  "save it in the ANSI code page first\n");
    }
    EXPECT_EQ(Read(path), utf16);
    EXPECT_FALSE(fs::exists(out));

    const std::string text = Write("lf.ini", kLfFile);
    // In turn: -o without a name, two destinations at once, an option that fix does not take, and
    // in place on standard input, where there is no file to replace.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"fix", text, "-o"}, {"fix", text, "-o", out, "--in-place"},
          {"fix", text, "--json"}, {"fix", "-", "--in-place"}}) {
        const ProgramRun run = Kwini(arguments);
        EXPECT_EQ(run.status, 2) << arguments.back();
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
    }
    EXPECT_EQ(Read(text), kLfFile);
    EXPECT_FALSE(fs::exists(out));
}

// Each command on standard input (and, where there is one, a pipe named as
// a file) answers as on the file itself, and leaves no copy behind.
TEST_F(KwiniStreams, EveryCommandReadsStandardInputAsTheFile) {
    const std::string bytes = "[A]\r\nk=v\r\n k=w\r\nn=12\r\n";
    const std::string path = Write("test.ini", bytes);
    const std::vector<std::vector<std::string>> commands = {
        {"get", "FILE", "A", "k"}, {"get", "FILE", "A", "x"},    {"int", "FILE", "A", "n"},
        {"why", "FILE", "A", "k"}, {"lint", "FILE", "--json"},   {"dump", "FILE"},
        {"fix", "FILE"},           {"int", "FILE", "A", "x", "--default", "3"},
        {"compare", "FILE", "--json"},
    };
    std::vector<std::string> names = {"-"};
    if (!FilesHaveSharingModes()) names.push_back("/dev/stdin");  // a pipe, there
    // Each command is a copy because its second element is overwritten, first with the path and
    // then with each stream name.
    for (std::vector<std::string> command : commands) {
        command[1] = path;
        const ProgramRun onFile = Kwini(command);
        for (const std::string& name : names) {
            command[1] = name;
            const ProgramRun onStream = Kwini(command, &bytes);
            const std::string what = command[0] + " " + name + " " + command.back();
            EXPECT_EQ(onStream.status, onFile.status) << what << ": " << onStream.errors;
            // The JSON and the messages name the file as given.
            const std::string jsonPath = Renamed(path, "\\", "\\\\");
            // The doubled form is replaced first, for JSON, and then the plain one, for text.
            // Where the path has no backslash, the first pass does all the work.
            EXPECT_EQ(onStream.output, Renamed(Renamed(onFile.output, jsonPath, name), path, name))
                << what;
            EXPECT_EQ(onStream.errors, Renamed(onFile.errors, path, name)) << what;
            ExpectNoTemporaryFiles(what);
        }
    }
}

TEST_F(KwiniStreams, GetAndIntSayTheFileWideCauseAtOnce) {
    using namespace std::string_literals;
    struct Case {
        // hidesEveryKey tells whether int with --default must still name the cause. It is false
        // where other keys of the file can be read, and the default is then given without that
        // remark.
        std::string bytes, said;  // said: in get's one line, and int --default's
        bool hidesEveryKey;
    };
    const Case cases[] = {
        {"[A]\nk=v\n", "LF-only line ends", true},
        {"[A]\rk=v\r", "CR-only line ends", true},
        {"[\0A\0]\0\r\0\n\0"s, "UTF-16", true},
        {"\xEF\xBB\xBF[A]\r\nk=v\r\n", "byte-order mark", false},
        // Shaped as php.ini-development: a few CR LF lines among LF ones.
        {"; php\r\n[A]\r\n; one\n; two\n\nk=v\nj=w\n", "LF line ends, and CR LF on 2 lines only",
         false},
    };
    for (const Case& c : cases) {
        const std::string path = Write("cause.ini", c.bytes);
        for (const char* verb : {"get", "int"}) {
            const ProgramRun run = Kwini({verb, path, "A", "k"});
            EXPECT_EQ(run.status, 1);
            // 38 is the 34 characters up to the blank after "of", plus the first four of the path.
            EXPECT_EQ(run.errors.compare(0, 38, "kwini: no key k in section [A] of " + path.substr(0, 4)), 0)
                << run.errors;
            EXPECT_TRUE(Contains(run.errors, c.said)) << run.errors;
            EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
        }
        const ProgramRun withDefault = Kwini({"int", path, "A", "k", "--default", "5"});
        EXPECT_EQ(withDefault.status, 0);
        EXPECT_EQ(withDefault.output, "5\n");
        // Compares two truths, so the cause must be absent where hidesEveryKey is false, not
        // merely allowed to be.
        EXPECT_EQ(Contains(withDefault.errors, c.said), c.hidesEveryKey) << withDefault.errors;
    }
    // A key simply missing keeps its short line.
    const std::string plain = Write("plain.ini", "[A]\r\nk=v\r\nw=abc\r\nn=-4x\r\n");
    EXPECT_EQ(Kwini({"get", plain, "A", "x"}).errors,
              "kwini: no key x in section [A] of " + plain + " (kwini why tells why)\n");
    // So does one whose byte-order mark hides another section's header only.
    const std::string marked = Write("marked.ini", "\xEF\xBB\xBF[B]\r\nk=v\r\n");
    EXPECT_EQ(Kwini({"get", marked, "A", "k"}).errors,
              "kwini: no key k in section [A] of " + marked + " (kwini why tells why)\n");

    // No number: the library's 0, said so; a number's start is one.
    const ProgramRun word = Kwini({"int", plain, "A", "w"});
    EXPECT_EQ(word.status, 0);
    EXPECT_EQ(word.output, "0\n");
    EXPECT_TRUE(Contains(word.errors, "no number")) << word.errors;
    // n is -4x: the leading -4 counts as the number, the x is ignored, and nothing is said about
    // it.
    const ProgramRun number = Kwini({"int", plain, "A", "n"});
    EXPECT_EQ(number.output, "-4\n");
    EXPECT_EQ(number.errors, "");
}

TEST_F(KwiniStreams, AClosedPipeEndsKwiniAsItEndsCat) {
    std::string big = "[A]\r\n";
    // Makes about 269,000 bytes, far more than a pipe usually holds, so dump and fix cannot finish
    // by leaving everything in its buffer. The get case covers a short answer.
    for (int i = 0; i < 20000; ++i) big += "k" + std::to_string(i) + "=value\r\n";
    const std::string path = Write("big.ini", big);
    const std::string errors = directory_.PathOf("errors");
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"dump", path}, {"fix", path}, {"get", path, "A", "k1"}}) {
        // 141 is 128 plus 13, the number of SIGPIPE, as a shell reports a program ended by that
        // signal.
        EXPECT_EQ(RunIntoClosedPipe(KWINI_PROGRAM_PATH, arguments, errors), 141) << arguments[0];
        // A reader that has gone is no error to report, unlike a write that fails for another
        // cause, so standard error stays empty.
        EXPECT_EQ(Read(errors), "") << arguments[0];
    }
}

}  // namespace
}  // namespace kwinifile_test
