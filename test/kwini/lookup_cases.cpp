/*
 * Builds the one list of lookups that kwini why is judged on. The cases of the library's own
 * tables come without reasons, so each is joined by its descriptive text to a row of reason codes
 * kept here, and a case without a row stops the build with an exception. Lookups that only why
 * needs are appended last with their reasons written in place. The list is built on the first call
 * and shared by all later ones.
 */
#include "lookup_cases.h"

#include "lookup_table.h"

#include <cstring>
#include <iterator>
#include <stdexcept>

namespace kwinifile_test {
namespace {

// The first reason kwini why gives for each case of the library's own tables,
// under a single-byte and a double-byte code page.
struct Reasons {
    // The only link to the library's tables, so it must equal the case's text there character by
    // character.
    const char* what;
    const char* singleByte;
    // Differs from the single-byte code where a lead byte swallows the CR after it: the next line
    // is then hidden, which turns "" into "lead-byte", or a later header is hidden, which turns
    // "later-section" into "".
    const char* doubleByte;
};

// The order of rows is free, since they are found by text. Rewording a case in the library's
// tables means rewording its row here too.
const Reasons kLibraryCaseReasons[] = {
    {"plain key", "", ""},
    {"header on the first line, value on the unterminated last line", "", ""},
    {"trailing spaces go, leading blanks and tabs stay", "trailing-spaces", "trailing-spaces"},
    {"spaces only give the empty string", "trailing-spaces", "trailing-spaces"},
    {"empty value", "", ""},
    {"a lone LF stays in the value", "value-spans-lines", "value-spans-lines"},
    {"quotes, comment marks and backslashes are value bytes", "", ""},
    {"an equals sign in the value", "", ""},
    {"anything may follow the closing bracket", "", ""},
    {"the first key line counts", "", ""},
    {"a key sharing a prefix is another key", "", ""},
    {"a section sharing a prefix is another section", "", ""},
    {"the same key before the section does not count", "", ""},
    {"the last section runs to the end", "", ""},
    {"empty section and key names", "", ""},
    {"high bytes are copied unchanged", "", ""},
    {"a NUL byte inside the value ends the string", "value-cut-at-nul", "value-cut-at-nul"},
    {"LF-only line ends", "lone-lf", "lone-lf"},
    {"CR-only line ends", "lone-cr", "lone-cr"},
    {"a byte-order mark hides the first header", "bom", "bom"},
    {"UTF-16 text", "utf16", "utf16"},
    {"a NUL byte ends the searchable text", "nul", "nul"},
    {"a line starting with [ ends the section", "section-ended", "section-ended"},
    {"a key of a later section", "later-section", "later-section"},
    {"a key under a second header of the section", "second-header", "second-header"},
    {"a blank before the equals sign", "key-blanks", "key-blanks"},
    {"an indented key line", "key-indented", "key-indented"},
    {"a key in another letter case", "key-case", "key-case"},
    {"a section in another letter case", "section-case", "section-case"},
    {"blanks inside the brackets", "section-blanks", "section-blanks"},
    {"lines before the first header", "before-first-header", "before-first-header"},
    {"no such section", "section-missing", "section-missing"},
    {"no such key", "key-missing", "key-missing"},
    {"a lead byte at a line's end joins the CR, hiding the next line", "", "lead-byte"},
    {"a header after such a line does not end the section", "later-section", ""},
    {"a header after such a line is not a header", "", "lead-byte"},
    {"two-byte characters are copied unchanged", "trailing-spaces", "trailing-spaces"},
    {"a lead byte before a NUL does not step past it", "nul", "nul"},
};

// A case of the library's tables without a reason here would go unjudged.
const Reasons& ReasonsFor(const char* what) {
    for (const Reasons& reasons : kLibraryCaseReasons) {
        // Compares the characters, not the pointers, as the two texts come from different tables.
        // The first row that matches wins.
        if (std::strcmp(reasons.what, what) == 0) return reasons;
    }
    // Thrown while the static list in ExplainedLookups is being built, which leaves it unbuilt, so
    // the next call builds again and throws again.
    throw std::logic_error("no reason listed for \"" + std::string(what) + "\"");
}

}  // namespace

const std::vector<ExplainedLookup>& ExplainedLookups() {
    // The texts, sections, keys and reasons are stored as pointers, so the strings behind them
    // must outlive this list; only the file contents are held as strings of their own.
    static const std::vector<ExplainedLookup> cases = [] {
        std::vector<ExplainedLookup> all;
        for (const LookupCase& c : LookupCases()) {
            const Reasons& reasons = ReasonsFor(c.what);
            all.push_back(
                {c.what, c.file, c.section, c.key, reasons.singleByte, reasons.doubleByte});
        }
        for (const CodePageCase& c : CodePageCases()) {
            const Reasons& reasons = ReasonsFor(c.what);
            // The section is fixed here: every code-page case is looked up in section A.
            all.push_back({c.what, c.file, "A", c.key, reasons.singleByte, reasons.doubleByte});
        }
        // The traps that only why has to tell apart. 0x95 and 0x83 are lead
        // bytes of code page 932, whose trail bytes may be a backslash or "[".
        const ExplainedLookup traps[] = {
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
        // The traps carry their own reasons and so skip ReasonsFor. In "[A]\r\nx=1\nk=v\r\n", for
        // one, the lone LF ends no line for the library, so k is part of x's value and the reason
        // is "lone-lf".
        all.insert(all.end(), std::begin(traps), std::end(traps));
        return all;
    }();
    return cases;
}

}  // namespace kwinifile_test
