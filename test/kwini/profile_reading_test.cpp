// SPDX-License-Identifier: MIT
// The profile functions' reading rules on files whose answers were measured
// from the functions themselves, and kwini compare's verdicts on them. The
// Windows build holds the rules to the functions on many more files.
#include "analysis/editor_view.h"
#include "analysis/lookup_answer.h"
#include "analysis/resolve_file.h"
#include "compare/compare_file.h"
#include "compare/profile_reading.h"
#include "held_answers.h"
#include "lookup_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;

// Reads under the Western code page unless told otherwise, and not under the process's own, so
// that the tables below can state fixed bytes, such as "\x80" for the euro sign, on every machine.
std::vector<HeldAnswer> Read(const std::string& file, const kwini::ProfileCodePage& codePage =
                                                          kwini::WesternProfileCodePage()) {
    return RuleAnswers(kwini::ReadAsProfile(file, codePage));
}

// Each answer ends in "|", the last one too, and a file without answers gives an empty string.
// Nothing is escaped, so "[A] =x|" is an empty key with the value "x".
std::string Shown(const std::vector<HeldAnswer>& answers) {
    std::string shown;
    for (const HeldAnswer& a : answers)
        shown += "[" + a.section + "] " + a.key + "=" + a.value + "|";
    return shown;
}

struct MeasuredCase {
    const char* what;
    // A std::string and not a char pointer, because some rows hold NUL bytes; those rows need the
    // s suffix, or the text would end at the first NUL.
    std::string file;
    const char* answers;  // "[S] K=V|" for each answer, in order
};

// An answer pairs a listed name with what a lookup of that name finds, which may be another line.
// With k=1 and K=2 under [A], both k and K are listed and both answer 1, from the first line. A
// later [a] is listed as well but answers with the keys of the first [A], so its own k=3 and j=4
// never show, and a second [A] spelled the same is not listed again.
TEST(ProfileReading, GivesTheAnswersMeasuredFromTheProfileFunctions) {
    // Names are looked up in the form the code page gives them. A UTF-8 header that becomes "?" is
    // listed as "?" and then finds the real [?] header, which is why "[?] j=3" comes before the
    // answers of [A]. In the look-alike row the three "?" are one for the character U+3042 and two
    // for the one beyond U+FFFF, one for each half of its UTF-16 form. The expected text there is
    // split after "\xA6" because the "a" that follows would otherwise be read as part of the hex
    // escape.
    const MeasuredCase cases[] = {
        {"blanks around keys and values go, tabs, vertical tabs and form feeds too",
         "[A]\r\n\tk1\t=\t v \t\r\n \vk2\f= \"a\" \r\n", "[A] k1=v|[A] k2=a|"},
        {"a pair of matching quotes goes, once; a lone or unmatched one stays",
         "[A]\r\na='b'\r\nb=\"x\"y\"\r\nc='e\"\r\nd=\"\r\ne=\"\"\r\n",
         "[A] a=b|[A] b=x\"y|[A] c='e\"|[A] d=\"|[A] e=|"},
        {"';' lines are skipped, '#' lines and lines without '=' are keys",
         "[A]\r\n  ;c=1\r\n#h=1\r\nnoeq\r\nk=a;b\r\nnoeq=1\r\n", "[A] #h=1|[A] k=a;b|"},
        {"the first '=' ends the key; an empty key is a key", "[A]\r\na=b=c\r\n = x \r\n",
         "[A] a=b=c|[A] =x|"},
        {"LF, CR and CR LF all end lines", "[A]\nk=v\rj=w\r\nq=1\n\r\nz=2",
         "[A] k=v|[A] j=w|[A] q=1|[A] z=2|"},
        {"a NUL byte ends its line's text, and a header after it on the line is lost",
         "[A]\r\nk=ab\0cd\r\n\0[B]\r\nj=v\r\n"s, "[A] k=ab|[A] j=v|"},
        {"a header is '[' up to the last ']', blanks inside dropped; '[' alone is a key",
         " [ A B ] junk\r\nk=v\r\n[C\r\nx=1\r\n[D]x]y\r\nz=1\r\n",
         "[A B] k=v|[A B] x=1|[D]x] z=1|"},
        {"lines before the first header and sections without a name are not listed",
         "pre=1\r\n[]\r\nk=v\r\n[ ]\r\nj=w\r\n[X]\r\na=1\r\n", "[X] a=1|"},
        {"names match in any letter case of A to Z, the first header and key counting",
         "[A]\r\nk=1\r\nK=2\r\n[B]\r\nx=1\r\n[a]\r\nk=3\r\nj=4\r\n[A]\r\nq=5\r\n",
         "[A] k=1|[A] K=1|[B] x=1|[a] k=1|[a] K=1|"},
        {"letters beyond A to Z are not folded", "[A]\r\n\xE9=1\r\n\xC9=2\r\n",
         "[A] \xE9=1|[A] \xC9=2|"},
        {"a UTF-8 byte-order mark makes the file UTF-8, handed out in the code page",
         "\xEF\xBB\xBF[A]\r\nk=\xE3\x81\x82\xC3\xA9\xE2\x82\xAC\r\n", "[A] k=?\xE9\x80|"},
        {"a name whose characters the code page lacks is found by no name",
         "\xEF\xBB\xBF[\xC9]\r\nk=1\r\n[A]\r\n\xE3\x81\x82=2\r\nq=\xC9\r\n[?]\r\nj=3\r\n",
         "[?] j=3|[A] q=?|"},
        {"a character the code page lacks comes out as its look-alike, else as \"?\"",
         "\xEF\xBB\xBF[A]\r\nk=\xC5\xAF\xE2\x94\x82\xCE\xB1 \xCE\xA3\xE3\x81\x82\xF0\x9F\x98\x80\r\n",
         "[A] k=u\xA6"
         "a S???|"},
        {"a look-alike of '=', ']', a blank or a quote is none of them",
         "\xEF\xBB\xBF[A]\r\nk\xEF\xBC\x9Dx=v\r\nq=\xE3\x80\x80w\xE3\x80\x80\r\nr=\xEF\xBC\x82z\xEF\xBC\x82\r\n"
         "\xE3\x80\x80s=2\r\n[D]x\xEF\xBC\xBD\r\nw=5\r\n",
         "[A] q= w |[A] r=\"z\"|[D] w=5|"},
        {"UTF-16 with a byte-order mark, little and big endian",
         "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s
         "\xFE\xFF\0[\0B\0]"s,
         "[A] k=v|"},
        {"UTF-16 without a byte-order mark is bytes, cut at every NUL",
         "[\0A\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s, ""},
    };
    for (const MeasuredCase& c : cases) EXPECT_EQ(Shown(Read(c.file)), c.answers) << c.what;
}

TEST(ProfileReading, TellsTheLineOfEveryKeyEvenWhereCodePagesMergeLines) {
    // Code page 932 as the profile functions read it: a lead byte before a
    // line break takes the break with it into its default character.
    const kwini::ProfileCodePage shiftJis = {
        [](unsigned char byte) { return byte == 0x82; },
        [](std::string_view c, bool* exact) {
            *exact = true;
            // A trail byte is 0x40 or more here, so "\x82\xA0" is kept, while "\x82\n" is not a
            // character and turns into the default one. The cast matters where char is signed:
            // 0xA0 would be negative and fail the comparison.
            const bool valid = c.size() == 2 && static_cast<unsigned char>(c[1]) >= 0x40;
            return valid ? std::string(c) : std::string("\x81\x45");
        },
        [](char32_t, bool* exact) {
            *exact = false;
            return std::string("?");
        }};
    // By offset: the header line takes bytes 0 to 4, x begins at 5, k at 9 and j at 14. The LF at
    // 8 comes right after the lead byte.
    const std::string file = "[A]\r\nx=\x82\nk=v\r\nj=\x82\xA0\r\n";
    // With its line break gone, the second line becomes part of x's value, and k is no key at all.
    EXPECT_EQ(Shown(Read(file, shiftJis)), "[A] x=\x81\x45k=v|[A] j=\x82\xA0|");
    const kwini::ProfileReading reading = kwini::ReadAsProfile(file, shiftJis);
    // Ends the test if it fails, since the section at index 0 is read next.
    ASSERT_EQ(reading.headers.size(), 1u);
    const kwini::ProfileSection section = kwini::ProfileSectionAt(reading, 0);
    std::vector<std::size_t> offsets;
    // The section's entries are the half-open range from firstEntry to endEntry, numbered across
    // the whole reading.
    for (std::size_t k = section.firstEntry; k < section.endEntry; ++k)
        offsets.push_back(kwini::ProfileEntryAt(reading, k).offset);
    // The offsets count bytes of the file as it was given. No entry begins at 9, because k was
    // merged into x's line, and j keeps its true place after the merge.
    EXPECT_EQ(offsets, (std::vector<std::size_t>{5, 14}));
}

// The same seven lines are read alone and then with thirty other keys after or before them; the
// answers must not depend on how many keys surround them or on which come first.
TEST(ProfileReading, ReadsASectionOfManyKeysAsOneOfFew) {
    // Past a few key lines a section's keys are found through tables: each
    // key listed once byte for byte, found again in any letter case, a
    // look-alike key ("\xC5\xAF" as "u") with the value of the plain one,
    // a first line without "=" hiding the later values of its key.
    const std::string bom = "\xEF\xBB\xBF[A]\r\n";
    // Traced: k and K both answer 1 from the first line, and the second k is not listed again. The
    // bare j comes first and hides j=4, so j gives no answer. The look-alike is listed as "u" and
    // finds the plain u=6, and u itself is then listed already. That leaves three answers. The
    // mark in front is needed for "\xC5\xAF" to be read as one UTF-8 character.
    const std::string lines = "k=1\r\nK=2\r\nk=3\r\nj\r\nj=4\r\n\xC5\xAF=5\r\nu=6\r\n";
    const std::string answers = "[A] k=1|[A] K=1|[A] u=6|";
    std::string fillers, filled;
    // Each filler key is distinct and has its own value, so it adds exactly one answer, and a
    // lookup that lands on the wrong entry shows up in the text.
    for (int i = 0; i < 30; ++i) {
        fillers += "f" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
        filled += "[A] f" + std::to_string(i) + "=" + std::to_string(i) + "|";
    }
    EXPECT_EQ(Shown(Read(bom + lines)), answers);
    // Fillers after the lines put the keys under test at the start of the section; the next check
    // puts them at its end.
    EXPECT_EQ(Shown(Read(bom + lines + fillers)), answers + filled);
    EXPECT_EQ(Shown(Read(bom + fillers + lines)), filled + answers);
    // The same for names: a look-alike name listed before the plain one is
    // listed once, with the plain header's keys.
    EXPECT_EQ(Shown(Read("\xEF\xBB\xBF[\xC5\xAF]\r\nk=1\r\n[u]\r\nk=2\r\n[U]\r\nk=3\r\n")),
              "[u] k=2|[U] k=2|");
}

// No expected values are written down: AnswerLookup, which is asked about one name at a time, is
// the measure, and the resolution of the whole file must agree with it on whether the key is found
// and on the value. A new file therefore needs only the names to ask for.
TEST(ResolveFile, FindsWhatTheLibrarysLookupFinds) {
    // Names the lookup matches by a prefix of the line: a "]" or an "=" in
    // the name, the header line as a key, a trail byte that is "[" or "]".
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> files = {
        {"[D]x]y\r\nk=1\r\n[D]\r\nk=2\r\n[A]=x\r\na=b=c\r\n",
         {{"D]x", "k"},
          {"D", "k"},
          {"D]x]", "k"},
          {"A", "[A]"},
          {"A", "a"},
          {"A", "a=b"},
          {"", ""}}},
        {"[\x95]]\r\n\x83]=1\r\n[\x95]\r\n\x83=2\r\n",
         {{"\x95]", "\x83]"}, {"\x95", "\x83"}, {"\x95", "\x83]"}}},
        // The header of "D]x" is not the first of "D", and its own line is
        // a key line; the first line named "a" does not hold "a=b".
        {"[D]\r\nk=0\r\n[D]x]=h\r\nk=1\r\n[A]\r\na=x\r\na=b=c\r\n",
         {{"D]x", "k"},
          {"D]x", "[D]x]"},
          {"D", "[D]x]"},
          {"D]x]", "k"},
          {"A", "a=b"},
          {"A", "a=x"}}},
    };
    // The shared lookup cases join as files with a single question each.
    for (const LookupCase& c : LookupCases()) files.push_back({c.file, {{c.section, c.key}}});
    for (const auto& [file, lookups] : files) {
        // The lead bytes are the process's own, so in a name such as "\x95]" the bracket is a
        // trail byte under code page 932 and a plain bracket under a single-byte one. Both lookups
        // get the same view and must agree either way.
        const kwini::EditorView view(file, kwinifile::platform::AnsiLeadBytes());
        const kwini::Resolution resolution = kwini::ResolveFile(view);
        std::vector<std::pair<std::string, std::string>> asked = lookups;
        const kwini::ProfileReading reading =
            kwini::ReadAsProfile(file, kwini::AnsiProfileCodePage());
        // Besides the names given by hand, every section and key that the profile rules list for
        // the file is asked for, which covers names that the library may read differently or miss.
        for (const HeldAnswer& a : RuleAnswers(reading)) asked.push_back({a.section, a.key});
        for (const auto& [section, key] : asked) {
            const kwini::LookupAnswer lookup = kwini::AnswerLookup(view, section, key);
            const kwini::ResolvedAnswer answer = resolution.Find(view, section, key);
            EXPECT_EQ(answer.found, lookup.found) << "[" << section << "] " << key;
            EXPECT_EQ(answer.value, lookup.value) << "[" << section << "] " << key;
        }
    }
}

// One expected difference between the library and the profile functions. The value in kwinifile is
// empty when found is false, and line is the line the profile functions take the key from, counted
// from 1, which need not be the line where the listed spelling stands.
struct Verdict {
    std::string section, key;
    std::size_t line;
    bool found;
    std::string kwinifile;
    std::string reason;
    std::string told = "";     // when not empty: part of the reason's sentence
    std::string profile = "";  // when not empty: the profile functions' value
};

TEST(CompareWithProfile, NamesTheLineAndTheCauseOfEachDifference) {
    const struct {
        const char* what;
        std::string file;
        std::vector<Verdict> verdicts;
    } cases[] = {
        {"a file both read alike", "[A]\r\nk=v  \r\n\r\n[B]\r\nj=\r\n", {}},
        {"blanks, quotes and indents",
         "[A]\r\n k=1\r\nj =2\r\nq=\"3\"\r\nt=\t4\r\n",
         {{"A", "k", 2, false, "", "key-indented"},
          {"A", "j", 3, false, "", "key-blanks"},
          {"A", "q", 4, true, "\"3\"", "quotes"},
          {"A", "t", 5, true, "\t4", "leading-blanks"}}},
        {"letter case of a key and of a later header",
         "[A]\r\nK=1\r\nk=2\r\n[a]\r\nk=3\r\n",
         {{"A", "k", 2, true, "2", "key-case"},
          {"a", "K", 2, false, "", "section-case"},
          {"a", "k", 2, true, "3", "section-case"}}},
        {"header forms",
         " [A]\r\nk=1\r\n[ B ]\r\nj=2\r\n",
         {{"A", "k", 2, false, "", "header-indented"}, {"B", "j", 4, false, "", "section-blanks"}}},
        {"a '[' line and a lone LF inside the section",
         "[A]\r\n[x\r\nk=1\r\n[B]\r\nj=a\nq=b\r\n",
         {{"A", "k", 3, false, "", "section-ended",
           "line 2 begins with \"[\" and so ends section [A] (line 1); the key on line 3 is below it"},
          {"B", "j", 5, true, "a\nq=b", "value-spans-lines", "runs on to the next CR, line 6"},
          {"B", "q", 6, false, "", "lone-lf"}}},
        {"a value over two lone LFs",
         "[A]\r\nj=a\nq=b\nr=c\r\n",
         {{"A", "j", 2, true, "a\nq=b\nr=c", "value-spans-lines", "runs on to the next CR, line 4"},
          {"A", "q", 3, false, "", "lone-lf"},
          {"A", "r", 4, false, "", "lone-lf"}}},
        {"a trailing tab", "[A]\r\nt=4\t\r\n", {{"A", "t", 2, true, "4\t", "trailing-blanks"}}},
        // No reason of the line: the library's own account, not the value's.
        {"a key the library misses, its value quoted",
         "[A]x]\r\nx=1\r\n[A]\r\nq=\"3\"\r\n",
         {{"A", "q", 4, false, "", "second-header", "", "3"}}},
        // The functions take a listed name for the first of any letter case.
        {"letter case at z",
         "[Z]\r\nk=1\r\n[z]\r\nk=2\r\nz=3\r\nZ=4\r\n",
         {{"z", "k", 2, true, "2", "section-case", "", "1"}}},
        {"a key split at its first equals sign",
         "[A]\r\nk =a=b\r\n",
         {{"A", "k", 2, false, "", "key-blanks", "", "a=b"}}},
        {"U+0080, the least two-byte character of UTF-8",
         "\xEF\xBB\xBF[A]\r\nk=x\xC2\x80y\r\n",
         {{"A", "k", 2, false, "", "bom", "", "x?y"}}},
        {"U+10FFFF, the greatest of UTF-8, a \"?\" for each half of its UTF-16 form",
         "\xEF\xBB\xBF[A]\r\nk=x\xF4\x8F\xBF\xBFy\r\n",
         {{"A", "k", 2, false, "", "bom", "", "x??y"}}},
        // No continuation byte, a surrogate, the edges of 1252's own
        // characters and the least byte of its high ones.
        {"UTF-8 that 1252 holds or not",
         "\xEF\xBB\xBF;c\r\n[A]\r\nc=x\xC3\xC3y\r\ns=x\xED\xBF\xBFy\r\na=x\xC2\xA0y\r\n"
         "f=x\xC3\xBFy\r\ne=\xE2\x82\xAC\r\n",
         {{"A", "c", 3, true, "x\xC3\xC3y", "bom", "", "x??y"},
          {"A", "s", 4, true, "x\xED\xBF\xBFy", "bom", "", "x???y"},
          {"A", "a", 5, true, "x\xC2\xA0y", "bom", "", "x\xA0y"},
          {"A", "f", 6, true, "x\xC3\xBFy", "bom", "", "x\xFFy"},
          {"A", "e", 7, true, "\xE2\x82\xAC", "bom", "", "\x80"}}},
        {"an empty value the library misses",
         "[A]\r\n k=\r\n",
         {{"A", "k", 2, false, "", "key-indented"}}},
        {"U+10FFFF, the greatest of UTF-16",
         "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0x\0\xFF\xDB\xFF\xDFy\0"s,
         {{"A", "k", 2, false, "", "utf16", "", "x??y"}}},
        {"LF line ends everywhere", "[A]\nk=1\n", {{"A", "k", 2, false, "", "lf-line-ends"}}},
        {"a byte-order mark", "\xEF\xBB\xBF[A]\r\nk=1\r\n", {{"A", "k", 2, false, "", "bom"}}},
        {"a byte-order mark, and characters read as UTF-8 further down, look-alikes of ASCII too",
         "\xEF\xBB\xBF\r\n[A]\r\nk=\xC5\xAF\r\nj=\xE2\x94\x82\r\n",
         {{"A", "k", 3, true, "\xC5\xAF", "bom"}, {"A", "j", 4, true, "\xE2\x94\x82", "bom"}}},
        {"UTF-16", "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0v\0"s, {{"A", "k", 2, false, "", "utf16"}}},
    };
    for (const auto& c : cases) {
        // An empty set of lead bytes makes the view single-byte, in step with the Western code
        // page of the reading, so the verdicts are the same whatever the process's code page.
        const kwini::EditorView view(c.file, kwinifile::platform::LeadByteSet{});
        const kwini::ProfileReading reading =
            kwini::ReadAsProfile(c.file, kwini::WesternProfileCodePage());
        const std::vector<kwini::Difference> differences = DifferencesFromTheRules(view, reading);
        // Ends the test when the counts differ, since the loop below takes the verdict at the
        // index of each difference.
        ASSERT_EQ(differences.size(), c.verdicts.size()) << c.what;
        for (std::size_t i = 0; i < differences.size(); ++i) {
            const kwini::Difference& d = differences[i];
            const Verdict& v = c.verdicts[i];
            EXPECT_EQ(d.section, v.section) << c.what;
            EXPECT_EQ(d.key, v.key) << c.what;
            EXPECT_EQ(d.line, v.line) << c.what << " " << d.key;
            EXPECT_EQ(d.found, v.found) << c.what << " " << d.key;
            EXPECT_EQ(d.kwinifile, v.kwinifile) << c.what << " " << d.key;
            EXPECT_EQ(d.reason.code, v.reason)
                << c.what << " " << d.key << ": " << d.reason.message;
            // An empty told is found in any message, so rows without one pass here and are held to
            // the reason's code alone.
            EXPECT_NE(d.reason.message.find(v.told), std::string::npos)
                << c.what << " " << d.key << ": " << d.reason.message;
            // Guarded, because comparing with the empty default would demand an empty value in
            // every row that leaves profile out.
            if (!v.profile.empty()) EXPECT_EQ(d.profile, v.profile) << c.what << " " << d.key;
        }
    }
}

TEST(CompareWithProfile, SaysWhatTheByteOrderMarkDoesToTheLineOfTheKey) {
    const std::string file = "\xEF\xBB\xBF[A]\r\nk=1\r\n[B]\r\nj=\xC5\xAF\r\n";
    const kwini::EditorView view(file, kwinifile::platform::LeadByteSet{});
    const kwini::ProfileReading reading =
        kwini::ReadAsProfile(file, kwini::WesternProfileCodePage());
    const std::vector<kwini::Difference> differences = DifferencesFromTheRules(view, reading);
    ASSERT_EQ(differences.size(), 2u);
    // The header of line 1 is hidden behind the mark; the value of line 4 is
    // read as UTF-8.
    EXPECT_NE(differences[0].reason.message.find("before the text of line 1"), std::string::npos)
        << differences[0].reason.message;
    EXPECT_EQ(differences[1].reason.line, 4u);
    EXPECT_NE(
        differences[1].reason.message.find("hand out the characters of line 4 in the code page"),
        std::string::npos)
        << differences[1].reason.message;
    EXPECT_EQ(differences[1].reason.message.find("line 1"), std::string::npos)
        << differences[1].reason.message;
}

}  // namespace
}  // namespace kwinifile_test
