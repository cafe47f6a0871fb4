// SPDX-License-Identifier: MIT
// The reading rules that kwini compare applies where there are no profile
// functions, held to the functions' own answers: on the shared case table,
// the examples, random files full of the bytes they read otherwise than
// the library, and every measured look-alike. Under code page 1252 the rules
// are asked twice, with the system's conversions and with the table that
// POSIX uses.
#include "analysis/editor_view.h"
#include "analysis/lookup_answer.h"
#include "analysis/resolve_file.h"
#include "compare/western_look_alikes.h"
#include "held_answers.h"
#include "lookup_cases.h"
#include "system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

// The system's own profile functions, which this platform has.
std::vector<HeldAnswer> SystemAnswers(const std::string& file) {
    std::vector<HeldAnswer> answers;
    EXPECT_TRUE(kwini::AskSystemProfileFunctions(file, HoldInto(&answers)));
    return answers;
}

std::string Shown(const std::vector<HeldAnswer>& answers) {
    std::string shown;
    for (const HeldAnswer& a : answers)
        shown += "[" + a.section + "] " + a.key + "=" + a.value + "\n";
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
    EXPECT_EQ(Shown(RuleAnswers(kwini::ReadAsProfile(file, kwini::AnsiProfileCodePage()))),
              functions)
        << what << "\n"
        << Escaped(file);
    if (GetACP() == 1252) {
        EXPECT_EQ(Shown(RuleAnswers(kwini::ReadAsProfile(file, kwini::WesternProfileCodePage()))),
                  functions)
            << what << " (the POSIX table)\n"
            << Escaped(file);
    }
}

// compare asks the library through the file's resolution: the same answers as the
// library's lookup, for every key the functions list.
void ExpectResolutionAsTheLookup(const std::string& file, const std::vector<HeldAnswer>& answers,
                                 const std::string& what) {
    const kwini::EditorView view(file, kwinifile::platform::AnsiLeadBytes());
    const kwini::Resolution resolution = kwini::ResolveFile(view);
    for (const HeldAnswer& a : answers) {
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
    const std::vector<std::string> names = {"A",        "a",        "B",       "Key",  "KEY",
                                            "k",        "",         "x y",     "\xE9", "\xC9",
                                            "\x82\xA0", "\x95\x5C", "\x83\x5B"};
    const std::vector<std::string> blanks = {"", "", "", " ", "\t", "  ", "\v", "\f", " \t"};
    const std::vector<std::string> values = {
        "v",   "",          "1 2",  "\"q\"", "'q'",      "\"",       "\"x\"y\"", "a=b",
        "a;b", "\xE9t\xE9", "\x81", "\x82",  "\x82\xA0", "\x81\x40", "\xA0",     "\x80\x8D"};
    const std::vector<std::string> ends = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r", "\n\r"};
    std::string file;
    const int start = std::uniform_int_distribution<int>(0, 9)(random);
    if (start == 0) file = "\xEF\xBB\xBF";
    const int lines = std::uniform_int_distribution<int>(1, 14)(random);
    for (int i = 0; i < lines; ++i) {
        std::string line = pick(blanks);
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0:
            case 1:
            case 2:
                line += "[" + pick(blanks) + pick(names) + pick(blanks) +
                        pick({"]", "]", "] x", "", "]]"});
                break;
            case 3: line += pick({";", "#", "["}) + pick(names) + "=" + pick(values); break;
            case 4: line += pick(names); break;
            default:
                line +=
                    pick(names) + pick(blanks) + "=" + pick(blanks) + pick(values) + pick(blanks);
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

std::string Utf8(char32_t point) {
    std::string bytes;
    if (point < 0x80) return std::string(1, static_cast<char>(point));
    if (point < 0x800) {
        bytes += static_cast<char>(0xC0 | point >> 6);
    } else if (point < 0x10000) {
        bytes += static_cast<char>(0xE0 | point >> 12);
        bytes += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | point >> 18);
        bytes += static_cast<char>(0x80 | (point >> 12 & 0x3F));
        bytes += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    }
    return bytes + static_cast<char>(0x80 | (point & 0x3F));
}

// text, UTF-8 without a mark, as UTF-16 LE with one.
std::string Utf16(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    const auto unit = [&bytes](char32_t u) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) point = point << 6 | (text[i + k] & 0x3F);
        i += length;
        if (point < 0x10000) {
            unit(point);
        } else {
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    return bytes;
}

// Each code point inside a value, as a whole value (where a look-alike blank
// or quote would be trimmed), inside and in front of a key (a look-alike
// "=" or ";"), and inside and after a header's name (a look-alike "]").
std::string EveryPlaceOf(const std::vector<char32_t>& points) {
    std::string text;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::string c = Utf8(points[i]), n = std::to_string(i);
        text += "[s" + n + "]\r\nv=a" + c + "b\r\nw=" + c + "\r\nx" + c + "y=1\r\n" + c +
                "z=2\r\n" + "[g" + n + c + "]\r\nk=3\r\n[h" + n + "]x" + c + "\r\nk=4\r\n";
    }
    return text;
}

TEST(ProfileFunctions, AnswerAsTheRulesOnEveryMeasuredLookAlike) {
    std::size_t count = 0;
    const kwini::LookAlike* lookAlikes = kwini::WesternLookAlikes(&count);
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < count; ++i) points.push_back(lookAlikes[i].point);
    // Beside them the code page's own characters and some that come out as
    // "?": the table must hold every look-alike, and no more.
    for (char32_t point = 0x80; point <= 0xFF; ++point) points.push_back(point);
    for (const char32_t point :
         {0x20ACu, 0x0152u, 0x3042u, 0x4E00u, 0xFFFDu, 0x10000u, 0x1F600u, 0x10FFFFu})
        points.push_back(point);
    for (std::size_t at = 0; at < points.size(); at += 100) {
        const std::vector<char32_t> part(
            points.begin() + static_cast<std::ptrdiff_t>(at),
            points.begin() + static_cast<std::ptrdiff_t>(std::min(at + 100, points.size())));
        const std::string text = EveryPlaceOf(part);
        ExpectRulesAnswerAsTheFunctions(
            Utf16(text), "UTF-16, code points from number " + std::to_string(part[0]));
        ExpectRulesAnswerAsTheFunctions(
            "\xEF\xBB\xBF" + text, "UTF-8, code points from number " + std::to_string(part[0]));
    }
}

TEST(ProfileFunctions, AnswerForTheBytesGivenWhateverWasAskedBefore) {
    // The same private name may come again; what the functions kept of the
    // last file must not answer for the next.
    for (const char* value : {"first", "second", "third"}) {
        const std::vector<HeldAnswer> answers =
            SystemAnswers(std::string("[A]\r\nk=") + value + "\r\n");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].value, value);
    }
    const std::string longValue(100000, 'v');
    const std::vector<HeldAnswer> answers = SystemAnswers("[A]\r\nk=" + longValue + "\r\n");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, longValue);
}

}  // namespace
}  // namespace kwinifile_test
