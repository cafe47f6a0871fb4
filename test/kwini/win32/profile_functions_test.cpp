// SPDX-License-Identifier: MIT
// The reading rules that kwini compare applies where there are no profile
// functions, held to the functions' own answers: on the shared case table,
// the examples and random files full of the bytes they read otherwise than
// the library. Under code page 1252 the rules are asked twice, with the
// system's conversions and with the table that POSIX uses.
#include "analysis/editor_view.h"
#include "analysis/lookup_answer.h"
#include "analysis/resolve_file.h"
#include "system.h"
#include "lookup_cases.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

// The system's own profile functions, which this platform has.
std::vector<kwini::ProfileAnswer> SystemAnswers(const std::string& file) {
    std::vector<kwini::ProfileAnswer> answers;
    EXPECT_TRUE(kwini::AskSystemProfileFunctions(file, &answers));
    return answers;
}

using kwini::ProfileAnswer;

std::string Shown(const std::vector<ProfileAnswer>& answers) {
    std::string shown;
    for (const ProfileAnswer& a : answers) shown += "[" + a.section + "] " + a.key + "=" + a.value + "\n";
    return shown;
}

std::string Escaped(const std::string& bytes) {
    std::string shown;
    for (const char c : bytes) {
        char hex[8];
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\\') {
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else {
            shown += c;
        }
    }
    return shown;
}

void ExpectRulesAnswerAsTheFunctions(const std::string& file, const std::string& what) {
    const std::string functions = Shown(SystemAnswers(file));
    EXPECT_EQ(Shown(kwini::ProfileAnswers(kwini::ReadAsProfile(file, kwini::AnsiProfileCodePage()))),
              functions)
        << what << "\n" << Escaped(file);
    if (GetACP() == 1252) {
        EXPECT_EQ(Shown(kwini::ProfileAnswers(kwini::ReadAsProfile(file, kwini::WesternProfileCodePage()))),
                  functions)
            << what << " (the POSIX table)\n" << Escaped(file);
    }
}

// compare asks the library through the file's resolution: the same answers as the
// library's lookup, for every key the functions list.
void ExpectResolutionAsTheLookup(const std::string& file, const std::vector<ProfileAnswer>& answers,
                            const std::string& what) {
    const kwini::EditorView view(file, kwinifile::platform::AnsiLeadBytes());
    const kwini::Resolution resolution = kwini::ResolveFile(view);
    for (const ProfileAnswer& a : answers) {
        const kwini::LookupAnswer lookup = kwini::AnswerLookup(view, a.section, a.key);
        const kwini::ResolvedAnswer answer = resolution.Find(view, a.section, a.key);
        EXPECT_EQ(answer.found, lookup.found) << what << " [" << a.section << "] " << a.key;
        EXPECT_EQ(answer.value, lookup.value) << what << " [" << a.section << "] " << a.key;
    }
}

// A file of lines drawn from the pieces that the two readings tell apart.
std::string RandomFile(std::mt19937& random) {
    const auto pick = [&random](const std::vector<std::string>& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
    };
    const std::vector<std::string> names = {"A", "a", "B", "Key", "KEY", "k", "", "x y", "\xE9", "\xC9",
                                            "\x82\xA0", "\x95\x5C", "\x83\x5B"};
    const std::vector<std::string> blanks = {"", "", "", " ", "\t", "  ", "\v", "\f", " \t"};
    const std::vector<std::string> values = {"v", "", "1 2", "\"q\"", "'q'", "\"", "\"x\"y\"", "a=b",
                                             "a;b", "\xE9t\xE9", "\x81", "\x82", "\x82\xA0",
                                             "\x81\x40", "\xA0", "\x80\x8D"};
    const std::vector<std::string> ends = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r", "\n\r"};
    std::string file;
    const int start = std::uniform_int_distribution<int>(0, 9)(random);
    if (start == 0) file = "\xEF\xBB\xBF";
    const int lines = std::uniform_int_distribution<int>(1, 14)(random);
    for (int i = 0; i < lines; ++i) {
        std::string line = pick(blanks);
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0: case 1: case 2:
                line += "[" + pick(blanks) + pick(names) + pick(blanks) + pick({"]", "]", "] x", "", "]]"});
                break;
            case 3:
                line += pick({";", "#", "["}) + pick(names) + "=" + pick(values);
                break;
            case 4:
                line += pick(names);
                break;
            default:
                line += pick(names) + pick(blanks) + "=" + pick(blanks) + pick(values) + pick(blanks);
        }
        file += line + (i + 1 < lines || random() % 2 ? pick(ends) : "");
    }
    return file;
}

TEST(ProfileFunctions, AnswerAsTheRulesOnTheCaseTable) {
    for (const LookupCase& c : LookupCases()) ExpectRulesAnswerAsTheFunctions(c.file, c.what);
}

TEST(ProfileFunctions, AnswerAsTheRulesOnTheExamples) {
    for (const char* name : {"plain.ini", "sample.ini", "traps.ini", "cp932.ini"}) {
        std::ifstream in(std::string(KWINI_EXAMPLES_DIRECTORY) + "/" + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ExpectRulesAnswerAsTheFunctions(bytes.str(), name);
    }
}

TEST(ProfileFunctions, AnswerAsTheRulesOnRandomFiles) {
    std::mt19937 random(20261225);
    for (int i = 0; i < 1000 && !HasFailure(); ++i) {
        const std::string file = RandomFile(random);
        const std::string what = "random file " + std::to_string(i);
        ExpectRulesAnswerAsTheFunctions(file, what);
        ExpectResolutionAsTheLookup(file, SystemAnswers(file), what);
    }
}

TEST(ProfileFunctions, AnswerForTheBytesGivenWhateverWasAskedBefore) {
    // The same private name may come again; what the functions kept of the
    // last file must not answer for the next.
    for (const char* value : {"first", "second", "third"}) {
        const std::vector<ProfileAnswer> answers =
            SystemAnswers(std::string("[A]\r\nk=") + value + "\r\n");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].value, value);
    }
    const std::string longValue(100000, 'v');
    const std::vector<ProfileAnswer> answers = SystemAnswers("[A]\r\nk=" + longValue + "\r\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, longValue);
}

}  // namespace
}  // namespace kwinifile_test
