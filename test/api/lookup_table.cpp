/*
 * Holds the expected answers for looking up a key in ini text, as two tables that tests can walk
 * row by row. The first has one answer per query; the second has two, for texts whose meaning
 * depends on the code page. Each table is built on the first call of its function and lives until
 * the program ends, so callers may keep the reference.
 */
#include "lookup_table.h"

namespace kwinifile_test {

using namespace std::string_literals;

// Rows that find a value come first, then those that must fail, which carry an empty value.
// Together they fix the search: only CR LF ends a line, names match byte for byte, and only the
// first matching section counts, up to the next line that starts with [. Trimming takes spaces
// alone, so " \t a b \t  " loses its last two bytes and stops at the tab.
const std::vector<LookupCase>& LookupCases() {
    // Rows with a NUL inside need the s suffix; without it the text would be cut there and the row
    // would test something else.
    static const std::vector<LookupCase> cases = {
        {"plain key", "[Display]\r\nWidth=640\r\nHeight=480\r\n", "Display", "Height", OK, "480"},
        {"header on the first line, value on the unterminated last line", "[A]\r\nk=last", "A", "k",
         OK, "last"},
        {"trailing spaces go, leading blanks and tabs stay", "[A]\r\nk= \t a b \t  \r\n", "A", "k",
         OK, " \t a b \t"},
        {"spaces only give the empty string", "[A]\r\nk=    \r\n", "A", "k", OK, ""},
        {"empty value", "[A]\r\nk=\r\n", "A", "k", OK, ""},
        {"a lone LF stays in the value", "[A]\r\nk=one\ntwo\r\n", "A", "k", OK, "one\ntwo"},
        {"quotes, comment marks and backslashes are value bytes", "[A]\r\nk=\"a\" ;b #c \\n\r\n",
         "A", "k", OK, "\"a\" ;b #c \\n"},
        {"an equals sign in the value", "[A]\r\nk=a=b\r\n", "A", "k", OK, "a=b"},
        {"anything may follow the closing bracket", "[A] ; note\r\nk=v\r\n", "A", "k", OK, "v"},
        {"the first key line counts", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", OK, "1"},
        {"a key sharing a prefix is another key", "[A]\r\nkey2=1\r\nkey=2\r\n", "A", "key", OK,
         "2"},
        {"a section sharing a prefix is another section", "[AB]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k",
         OK, "2"},
        {"the same key before the section does not count", "[B]\r\nk=1\r\n[A]\r\nk=2\r\n", "A", "k",
         OK, "2"},
        {"the last section runs to the end", "[A]\r\nx=1\r\n[B]\r\ny=2\r\nk=3", "B", "k", OK, "3"},
        {"empty section and key names", "[]\r\n=v\r\n", "", "", OK, "v"},
        {"high bytes are copied unchanged", "[A]\r\nk=\xE9t\xE9\r\n", "A", "k", OK, "\xE9t\xE9"},
        {"a NUL byte inside the value ends the string", "[A]\r\nk=ab\0cd\r\n"s, "A", "k", OK, "ab"},
    
        {"LF-only line ends", "[A]\nk=v\n", "A", "k", FAILED, ""},
        {"CR-only line ends", "[A]\rk=v\r", "A", "k", FAILED, ""},
        {"a byte-order mark hides the first header", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k", FAILED,
         ""},
        {"UTF-16 text", "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s, "A", "k", FAILED, ""},
        {"a NUL byte ends the searchable text", "[A]\r\nx=1\r\n\0[B]\r\nk=v\r\n"s, "B", "k", FAILED,
         ""},
        {"a line starting with [ ends the section", "[A]\r\nx=1\r\n[not a header\r\nk=v\r\n", "A",
         "k", FAILED, ""},
        {"a key of a later section", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n", "A", "k", FAILED, ""},
        {"a key under a second header of the section", "[A]\r\nx=1\r\n[B]\r\n[A]\r\nk=v\r\n", "A",
         "k", FAILED, ""},
        {"a blank before the equals sign", "[A]\r\nk =v\r\n", "A", "k", FAILED, ""},
        {"an indented key line", "[A]\r\n k=v\r\n", "A", "k", FAILED, ""},
        {"a key in another letter case", "[A]\r\nK=v\r\n", "A", "k", FAILED, ""},
        {"a section in another letter case", "[a]\r\nk=v\r\n", "A", "k", FAILED, ""},
        {"blanks inside the brackets", "[ A ]\r\nk=v\r\n", "A", "k", FAILED, ""},
        {"lines before the first header", "k=v\r\n[A]\r\nx=1\r\n", "A", "k", FAILED, ""},
        {"no such section", "[A]\r\nk=v\r\n", "B", "k", FAILED, ""},
        {"no such key", "[A]\r\nk=v\r\n", "A", "q", FAILED, ""},
    };
    return cases;
}

// Of the two answers the first is for code page 1252, the second for 932, both for section A. In
// the first row 932 reads 0x82 and the CR as one character, which leaves a lone LF: the line does
// not end, and k=v becomes part of x's value. In the second row the same effect hides [B], so its
// key counts as one of A's.
const std::vector<CodePageCase>& CodePageCases() {
    // 0x81 and 0x82 are lead bytes of code page 932 and letters of 1252.
    static const std::vector<CodePageCase> cases = {
        {"a lead byte at a line's end joins the CR, hiding the next line",
         "[A]\r\nx=\x82\r\nk=v\r\n", "k", {OK, "v"}, {FAILED, ""}},
        {"a header after such a line does not end the section",
         "[A]\r\nx=\x81\r\n[B]\r\nk=v\r\n", "k", {FAILED, ""}, {OK, "v"}},
        {"a header after such a line is not a header", "x=\x81\r\n[A]\r\nk=v\r\n", "k", {OK, "v"},
         {FAILED, ""}},
        {"two-byte characters are copied unchanged", "[A]\r\nk=\x82\xA0\x82\xA2 \r\n", "k",
         {OK, "\x82\xA0\x82\xA2"}, {OK, "\x82\xA0\x82\xA2"}},
        {"a lead byte before a NUL does not step past it",
         "[A]\r\nx=\x81\0\r\nk=v\r\n"s, "k", {FAILED, ""}, {FAILED, ""}},
    };
    return cases;
}

}  // namespace kwinifile_test
