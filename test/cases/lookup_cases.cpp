// SPDX-License-Identifier: MIT
#include "lookup_cases.h"

namespace kwinifile_test {
namespace {

using namespace std::string_literals;

// Builds two tables of INI texts with the answers expected from them: one of single lookups, one
// of section and key lists. Each table is built on the first call of its function and handed out
// by reference afterwards. Same and SameList give both code pages one shared expectation, while
// cases that turn on two-byte characters are written out with an expectation for each. Texts
// holding a NUL carry the s suffix, since a plain literal converted to std::string would end at
// that NUL.
constexpr tagKWINIFILERESULT OK = KWINIFILE_OK;
constexpr tagKWINIFILERESULT FAILED = KWINIFILE_FAILED;

// A lookup with the same answer and reason under every code page.
LookupCase Same(const char* what, std::string file, const char* section, const char* key,
                tagKWINIFILERESULT result, std::string value, const char* reason) {
    // value is moved into expected, which is then copied into both code page slots.
    const ExpectedLookup expected{result, std::move(value), reason};
    // The section, key, reason and description are stored as pointers, so they must outlive the
    // table, as string literals do.
    return {what, std::move(file), section, key, expected, expected};
}

}  // namespace

// The cases rest on one rule: a header or key line counts only at the start of the text or right
// after CR LF, and must match byte for byte. So "[A]" then LF then "k=v" finds nothing, and in
// "x=1", LF, "k=v" the second part belongs to the value of x. A search for a key ends at the next
// line starting with "[", even one without a closing bracket. Trimming takes trailing spaces and
// stops at a tab: " \t a b \t" followed by two spaces loses just those two.
const std::vector<LookupCase>& LookupCases() {
    // In the double-byte cases a lead byte takes the next byte with it. For "x=\x82\r\nk=v" under
    // 932, 0x82 takes the CR, the LF left over starts no line, and k is not found; under 1252 the
    // CR LF is intact and k gives "v". With 0x81 before "[B]" the hidden header lets section A run
    // on, so k is found there instead. A NUL is never taken as a trail byte and ends the text.
    // When adding cases, keep octal digits from following \0 and hex digits from following \x, or
    // they join the escape.
    static const std::vector<LookupCase> cases = {
        Same("plain key", "[Display]\r\nWidth=640\r\nHeight=480\r\n", "Display", "Height", OK,
             "480", ""),
        Same("header on the first line, value on the unterminated last line", "[A]\r\nk=last", "A",
             "k", OK, "last", ""),
        Same("trailing spaces go, leading blanks and tabs stay", "[A]\r\nk= \t a b \t  \r\n", "A",
             "k", OK, " \t a b \t", "trailing-spaces"),
        Same("spaces only give the empty string", "[A]\r\nk=    \r\n", "A", "k", OK, "",
             "trailing-spaces"),
        Same("empty value", "[A]\r\nk=\r\n", "A", "k", OK, "", ""),
        Same("a lone LF stays in the value", "[A]\r\nk=one\ntwo\r\n", "A", "k", OK, "one\ntwo",
             "value-spans-lines"),
        Same("quotes, comment marks and backslashes are value bytes",
             "[A]\r\nk=\"a\" ;b #c \\n\r\n", "A", "k", OK, "\"a\" ;b #c \\n", ""),
        Same("an equals sign in the value", "[A]\r\nk=a=b\r\n", "A", "k", OK, "a=b", ""),
        Same("anything may follow the closing bracket", "[A] ; note\r\nk=v\r\n", "A", "k", OK, "v",
             ""),
        Same("the first key line counts", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", OK, "1", ""),
        Same("a key sharing a prefix is another key", "[A]\r\nkey2=1\r\nkey=2\r\n", "A", "key", OK,
             "2", ""),
        Same("a section sharing a prefix is another section", "[AB]\r\nk=1\r\n[A]\r\nk=2\r\n", "A",
             "k", OK, "2", ""),
        Same("the same key before the section does not count", "[B]\r\nk=1\r\n[A]\r\nk=2\r\n", "A",
             "k", OK, "2", ""),
        Same("the last section runs to the end", "[A]\r\nx=1\r\n[B]\r\ny=2\r\nk=3", "B", "k", OK,
             "3", ""),
        Same("empty section and key names", "[]\r\n=v\r\n", "", "", OK, "v", ""),
        Same("high bytes are copied unchanged", "[A]\r\nk=\xE9t\xE9\r\n", "A", "k", OK,
             "\xE9t\xE9", ""),
        Same("a NUL byte inside the value ends the string", "[A]\r\nk=ab\0cd\r\n"s, "A", "k", OK,
             "ab", "value-cut-at-nul"),
        Same("the header line is the first line its key search sees", "[A]=x\r\nk=v\r\n", "A",
             "[A]", OK, "x", ""),
        Same("a UTF-16 byte-order mark without NUL bytes is two ordinary bytes",
             "\xFF\xFE\r\n[A]\r\nk=v\r\n", "A", "k", OK, "v", ""),

        Same("LF-only line ends", "[A]\nk=v\n", "A", "k", FAILED, "", "lone-lf"),
        Same("CR-only line ends", "[A]\rk=v\r", "A", "k", FAILED, "", "lone-cr"),
        Same("a byte-order mark hides the first header", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k",
             FAILED, "", "bom"),
        Same("a UTF-16 byte-order mark without NUL bytes hides the first header",
             "\xFF\xFE[A]\r\nk=v\r\n", "A", "k", FAILED, "", "bom"),
        Same("UTF-16 text", "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s, "A", "k", FAILED, "",
             "utf16"),
        Same("UTF-16 text without a byte-order mark", "[\0A\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s, "A",
             "k", FAILED, "", "utf16"),
        Same("a NUL byte ends the searchable text", "[A]\r\nx=1\r\n\0[B]\r\nk=v\r\n"s, "B", "k",
             FAILED, "", "nul"),
        Same("a line starting with [ ends the section", "[A]\r\nx=1\r\n[not a header\r\nk=v\r\n",
             "A", "k", FAILED, "", "section-ended"),
        Same("a key that matches the line ending the section", "[A]\r\nx=1\r\n[B]x=2\r\n", "A",
             "[B]x", FAILED, "", "section-ended"),
        Same("a key of a later section", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n", "A", "k", FAILED, "",
             "later-section"),
        Same("a section header in another letter case further down",
             "[A]\r\nx=1\r\n[a]\r\nk=v\r\n", "A", "k", FAILED, "", "later-section"),
        Same("a key under a second header of the section", "[A]\r\nx=1\r\n[B]\r\n[A]\r\nk=v\r\n",
             "A", "k", FAILED, "", "second-header"),
        Same("a key of an earlier section", "[B]\r\nk=1\r\n[A]\r\nx=2\r\n", "A", "k", FAILED, "",
             "earlier-section"),
        Same("a blank before the equals sign", "[A]\r\nk =v\r\n", "A", "k", FAILED, "",
             "key-blanks"),
        Same("an indented key line", "[A]\r\n k=v\r\n", "A", "k", FAILED, "", "key-indented"),
        Same("a key in another letter case", "[A]\r\nK=v\r\n", "A", "k", FAILED, "", "key-case"),
        Same("a lone LF in a CR LF file", "[A]\r\nx=1\nk=v\r\n", "A", "k", FAILED, "", "lone-lf"),
        Same("a section in another letter case", "[a]\r\nk=v\r\n", "A", "k", FAILED, "",
             "section-case"),
        Same("blanks inside the brackets", "[ A ]\r\nk=v\r\n", "A", "k", FAILED, "",
             "section-blanks"),
        Same("a header with blanks before it", " [A]\r\nk=v\r\n", "A", "k", FAILED, "",
             "header-indented"),
        Same("lines before the first header", "k=v\r\n[A]\r\nx=1\r\n", "A", "k", FAILED, "",
             "before-first-header"),
        Same("no such section", "[A]\r\nk=v\r\n", "B", "k", FAILED, "", "section-missing"),
        Same("no such key", "[A]\r\nk=v\r\n", "A", "q", FAILED, "", "key-missing"),

        // 0x81, 0x82, 0x83 and 0x95 are lead bytes of code page 932 and
        // letters of 1252; a trail byte may be a backslash or "[".
        {"a lead byte at a line's end joins the CR, hiding the next line",
         "[A]\r\nx=\x82\r\nk=v\r\n", "A", "k", {OK, "v", ""}, {FAILED, "", "lead-byte"}},
        {"a header after such a line does not end the section", "[A]\r\nx=\x81\r\n[B]\r\nk=v\r\n",
         "A", "k", {FAILED, "", "later-section"}, {OK, "v", ""}},
        {"a header after such a line is not a header", "x=\x81\r\n[A]\r\nk=v\r\n", "A", "k",
         {OK, "v", ""}, {FAILED, "", "lead-byte"}},
        {"two-byte characters are copied unchanged", "[A]\r\nk=\x82\xA0\x82\xA2 \r\n", "A", "k",
         {OK, "\x82\xA0\x82\xA2", "trailing-spaces"}, {OK, "\x82\xA0\x82\xA2", "trailing-spaces"}},
        {"a lead byte before a NUL does not step past it", "[A]\r\nx=\x81\0\r\nk=v\r\n"s, "A", "k",
         {FAILED, "", "nul"}, {FAILED, "", "nul"}},
        {"a trail byte that is a backslash or a bracket", "[\x95\x5C]\r\nk=\x83\x5B\r\nj=1\r\n",
         "\x95\x5C", "j", {OK, "1", ""}, {OK, "1", ""}},
    };
    // The table lives until the program ends, so callers may keep references to its entries.
    return cases;
}

}  // namespace kwinifile_test

namespace kwinifile_test {
namespace {

// Always a successful list, even an empty one: Names({}) stands for a section that exists but has
// no keys. Bytes() turns {"x", "k"} into x, NUL, k, NUL, NUL and an empty list into a single NUL.
ExpectedList Names(std::vector<std::string> names) { return {OK, std::move(names)}; }
// For a section that is not found. Its Bytes() equals that of an empty list, so only the result
// tells the two apart.
const ExpectedList kNoList{FAILED, {}};

// A list with the same answer under every code page.
ListCase SameList(const char* what, std::string file, const char* section, ExpectedList expected) {
    // A section of nullptr asks for the section names, while "" asks for the keys of the section
    // with the empty name. The two must not be swapped.
    return {what, std::move(file), section, expected, expected};
}

}  // namespace

// A section name runs from "[" to the first "]" and a key from the line start to the first "=",
// blanks included: "[a]b]" lists a, and "a=b=c" lists a. Empty names are left out, although the
// lookup table finds the value v under an empty section and key; an empty name in the list would
// look like its closing NUL. The key scan starts on the header line itself, so "[S]x=1" lists
// "[S]x", in line with the lookup of "[A]" in "[A]=x".
const std::vector<ListCase>& ListCases() {
    // Repeats are dropped by exact bytes: k, K, k lists k and K. Keys are taken from the first
    // header of a name, so a second "[A]" holding z adds nothing. The scan ends at a NUL, so "y",
    // NUL, "=2" gives no key y and the z line after it is not reached. For "[\x95]]", 1252 reads a
    // letter and ends the name at the first "]", giving "\x95"; 932 reads 0x95 and "]" as one
    // character and ends at the second, giving "\x95]".
    static const std::vector<ListCase> cases = {
        SameList("sections in file order, the first header on the first line",
                 "[Display]\r\nWidth=640\r\n[Sound]\r\nVolume=3\r\n", nullptr,
                 Names({"Display", "Sound"})),
        SameList("keys in line order", "[Display]\r\nWidth=640\r\nHeight=480\r\n", "Display",
                 Names({"Width", "Height"})),
        SameList("a repeated header is listed once, one in another case is another section",
                 "[A]\r\nx=1\r\n[a]\r\ny=2\r\n[A]\r\nz=3\r\n", nullptr, Names({"A", "a"})),
        SameList("keys come from the first header of a name only",
                 "[A]\r\nx=1\r\n[a]\r\ny=2\r\n[A]\r\nz=3\r\n", "A", Names({"x"})),
        SameList("a repeated key is listed once, one in another case is another key",
                 "[A]\r\nk=1\r\nK=2\r\nk=3\r\n", "A", Names({"k", "K"})),
        SameList("a name ends at the first ]", "[a]b]\r\n[c] ; note]\r\n", nullptr,
                 Names({"a", "c"})),
        SameList("a header without ] names nothing", "[A\r\nk=1\r\n[B]\r\n", nullptr,
                 Names({"B"})),
        SameList("a line starting with [ ends the keys", "[A]\r\nx=1\r\n[no bracket\r\ny=2\r\n",
                 "A", Names({"x"})),
        SameList("[] names nothing", "[]\r\nk=1\r\n[B]\r\n", nullptr, Names({"B"})),
        SameList("a line beginning with = names nothing", "[]\r\n=v\r\nk=1\r\n", "",
                 Names({"k"})),
        SameList("a name ends at the first =", "[A]\r\na=b=c\r\n", "A", Names({"a"})),
        SameList("blanks are name bytes", "[ A ]\r\nWidth =1\r\n Height=2\r\n", " A ",
                 Names({"Width ", " Height"})),
        SameList("blanks inside brackets are section name bytes", "[ A ]\r\n", nullptr,
                 Names({" A "})),
        SameList("comment-looking lines are keys when they hold =",
                 "[A]\r\n;k=1\r\n#j=2\r\n; no equals sign\r\n", "A", Names({";k", "#j"})),
        SameList("lines without = name nothing", "[A]\r\nflag\r\nk=1\r\n", "A", Names({"k"})),
        SameList("the header line gives a key", "[S]x=1\r\nk=2\r\n", "S", Names({"[S]x", "k"})),
        SameList("a lone LF joins two lines", "[A]\r\nx=1\nk=v\r\ny=2\r\n", "A",
                 Names({"x", "y"})),
        SameList("a header after a lone LF is no header", "[A]\n[B]\r\n", nullptr,
                 Names({"A"})),
        SameList("a byte-order mark hides the first header",
                 "\xEF\xBB\xBF[A]\r\nk=1\r\n[B]\r\n", nullptr, Names({"B"})),
        SameList("a section hidden by a byte-order mark has no keys",
                 "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", kNoList),
        SameList("a NUL byte ends the sections", "[A]\r\nx=1\r\n\0[B]\r\n"s, nullptr,
                 Names({"A"})),
        SameList("a NUL byte ends the keys", "[A]\r\nx=1\r\ny\0=2\r\nz=3\r\n"s, "A",
                 Names({"x"})),
        SameList("lines before the first header are no keys", "k=1\r\n[A]\r\n[B]\r\nj=2\r\n",
                 "A", Names({})),
        SameList("an empty file has no sections", "", nullptr, Names({})),
        SameList("no such section", "[A]\r\nk=1\r\n", "B", kNoList),
        SameList("sections are named with case", "[A]\r\nk=1\r\n", "a", kNoList),

        // 0x81, 0x82 and 0x95 are lead bytes of code page 932 and letters of
        // 1252; a trail byte may be "]".
        {"a lead byte at a line's end hides the next line from the keys",
         "[A]\r\nx=\x82\r\nk=v\r\ny=1\r\n", "A", Names({"x", "k", "y"}), Names({"x", "y"})},
        {"a lead byte at a line's end hides the next header", "[A]\r\nx=\x81\r\n[B]\r\nk=v\r\n",
         nullptr, Names({"A", "B"}), Names({"A"})},
        {"and keeps the keys after it in the section", "[A]\r\nx=\x81\r\n[B]\r\nk=v\r\n", "A",
         Names({"x"}), Names({"x", "k"})},
        {"a trail byte ] does not end a name", "[\x95]]\r\n", nullptr, Names({"\x95"}),
         Names({"\x95]"})},
        {"two-byte characters are name bytes", "[\x82\xA0]\r\n\x82\xA2=1\r\n", "\x82\xA0",
         Names({"\x82\xA2"}), Names({"\x82\xA2"})},
    };
    // Built once and constant, so one test cannot change the cases another one sees.
    return cases;
}

}  // namespace kwinifile_test
