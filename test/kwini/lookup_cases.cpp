#include "lookup_cases.h"

namespace kwinifile_test {

using namespace std::string_literals;

const std::vector<ExplainedLookup>& ExplainedLookups() {
    // 0x81 and 0x82 are lead bytes of code page 932 and letters of 1252;
    // 0xE9 is a lead byte too.
    static const std::vector<ExplainedLookup> cases = {
        {"plain key", "[Display]\r\nWidth=640\r\nHeight=480\r\n", "Display", "Height", "", ""},
        {"header on the first line, value on the unterminated last line", "[A]\r\nk=last", "A",
         "k", "", ""},
        {"trailing spaces go, leading blanks and tabs stay", "[A]\r\nk= \t a b \t  \r\n", "A",
         "k", "trailing-spaces", "trailing-spaces"},
        {"spaces only give the empty string", "[A]\r\nk=    \r\n", "A", "k", "trailing-spaces",
         "trailing-spaces"},
        {"empty value", "[A]\r\nk=\r\n", "A", "k", "", ""},
        {"a lone LF stays in the value", "[A]\r\nk=one\ntwo\r\n", "A", "k", "value-spans-lines",
         "value-spans-lines"},
        {"quotes, comment marks and backslashes are value bytes",
         "[A]\r\nk=\"a\" ;b #c \\n\r\n", "A", "k", "", ""},
        {"an equals sign in the value", "[A]\r\nk=a=b\r\n", "A", "k", "", ""},
        {"anything may follow the closing bracket", "[A] ; note\r\nk=v\r\n", "A", "k", "", ""},
        {"the first key line counts", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "", ""},
        {"a key sharing a prefix is another key", "[A]\r\nkey2=1\r\nkey=2\r\n", "A", "key", "",
         ""},
        {"a section sharing a prefix is another section", "[AB]\r\nk=1\r\n[A]\r\nk=2\r\n", "A",
         "k", "", ""},
        {"the same key before the section does not count", "[B]\r\nk=1\r\n[A]\r\nk=2\r\n", "A",
         "k", "", ""},
        {"the last section runs to the end", "[A]\r\nx=1\r\n[B]\r\ny=2\r\nk=3", "B", "k", "", ""},
        {"empty section and key names", "[]\r\n=v\r\n", "", "", "", ""},
        {"high bytes are copied unchanged", "[A]\r\nk=\xE9t\xE9\r\n", "A", "k", "", ""},
        {"a NUL byte inside the value ends the string", "[A]\r\nk=ab\0cd\r\n"s, "A", "k",
         "value-cut-at-nul", "value-cut-at-nul"},

        {"LF-only line ends", "[A]\nk=v\n", "A", "k", "lone-lf", "lone-lf"},
        {"CR-only line ends", "[A]\rk=v\r", "A", "k", "lone-cr", "lone-cr"},
        {"a byte-order mark hides the first header", "\xEF\xBB\xBF[A]\r\nk=v\r\n", "A", "k",
         "bom", "bom"},
        {"UTF-16 text", "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0v\0\r\0\n\0"s, "A", "k", "utf16",
         "utf16"},
        {"a NUL byte ends the searchable text", "[A]\r\nx=1\r\n\0[B]\r\nk=v\r\n"s, "B", "k",
         "nul", "nul"},
        {"a line starting with [ ends the section", "[A]\r\nx=1\r\n[not a header\r\nk=v\r\n",
         "A", "k", "section-ended", "section-ended"},
        {"a key of a later section", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n", "A", "k", "later-section",
         "later-section"},
        {"a key under a second header of the section", "[A]\r\nx=1\r\n[B]\r\n[A]\r\nk=v\r\n",
         "A", "k", "second-header", "second-header"},
        {"a blank before the equals sign", "[A]\r\nk =v\r\n", "A", "k", "key-blanks",
         "key-blanks"},
        {"an indented key line", "[A]\r\n k=v\r\n", "A", "k", "key-indented", "key-indented"},
        {"a key in another letter case", "[A]\r\nK=v\r\n", "A", "k", "key-case", "key-case"},
        {"a section in another letter case", "[a]\r\nk=v\r\n", "A", "k", "section-case",
         "section-case"},
        {"blanks inside the brackets", "[ A ]\r\nk=v\r\n", "A", "k", "section-blanks",
         "section-blanks"},
        {"lines before the first header", "k=v\r\n[A]\r\nx=1\r\n", "A", "k",
         "before-first-header", "before-first-header"},
        {"no such section", "[A]\r\nk=v\r\n", "B", "k", "section-missing", "section-missing"},
        {"no such key", "[A]\r\nk=v\r\n", "A", "q", "key-missing", "key-missing"},

        {"a lead byte at a line's end joins the CR, hiding the next line",
         "[A]\r\nx=\x82\r\nk=v\r\n", "A", "k", "", "lead-byte"},
        {"a header after such a line does not end the section",
         "[A]\r\nx=\x81\r\n[B]\r\nk=v\r\n", "A", "k", "later-section", ""},
        {"a header after such a line is not a header", "x=\x81\r\n[A]\r\nk=v\r\n", "A", "k", "",
         "lead-byte"},
        {"two-byte characters are copied unchanged", "[A]\r\nk=\x82\xA0\x82\xA2 \r\n", "A", "k",
         "trailing-spaces", "trailing-spaces"},
        {"a lead byte before a NUL does not step past it", "[A]\r\nx=\x81\0\r\nk=v\r\n"s, "A",
         "k", "nul", "nul"},
        {"a trail byte that is a backslash or a bracket", "[\x95\x5C]\r\nk=\x83\x5B\r\nj=1\r\n",
         "\x95\x5C", "j", "", ""},

        {"a header with blanks before it", " [A]\r\nk=v\r\n", "A", "k", "header-indented",
         "header-indented"},
        {"a key of an earlier section", "[B]\r\nk=1\r\n[A]\r\nx=2\r\n", "A", "k",
         "earlier-section", "earlier-section"},
        {"a lone LF in a CR LF file", "[A]\r\nx=1\nk=v\r\n", "A", "k", "lone-lf", "lone-lf"},
        {"a section header in another letter case further down",
         "[A]\r\nx=1\r\n[a]\r\nk=v\r\n", "A", "k", "later-section", "later-section"},
    };
    return cases;
}

}  // namespace kwinifile_test
