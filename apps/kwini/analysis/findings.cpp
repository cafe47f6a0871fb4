// SPDX-License-Identifier: MIT
#include "analysis/findings.h"

#include "analysis/shown_text.h"

#include <cstdio>
#include <iterator>

namespace kwini {
namespace {

// Summaries hold no quotes or backslashes: the manual page lists
// them as they stand.
const FindingEntry kTable[] = {
    {Finding::Utf16, "utf16", "the file is UTF-16, so nothing in it is found", false},
    {Finding::Bom, "bom", "a byte-order mark stands before line 1", true},
    {Finding::Nul, "nul", "a NUL byte ends the text the library searches", false},
    {Finding::LfLineEnds, "lf-line-ends", "every line ends with LF alone, so the file is one line", true},
    {Finding::CrLineEnds, "cr-line-ends", "every line ends with CR alone, so the file is one line", true},
    {Finding::MostlyLf, "mostly-lf", "most lines end with LF alone, so they join the lines above", true},
    {Finding::LoneLf, "lone-lf", "a lone LF joins a line to the one above", true},
    {Finding::LoneCr, "lone-cr", "a lone CR joins a line to the one above", true},
    {Finding::LeadByte, "lead-byte", "a lead byte of the code page takes the CR of a line end", false},
    {Finding::HeaderIndented, "header-indented", "blanks before the bracket of a header", false},
    {Finding::NotAHeader, "not-a-header", "a line begins with a bracket that it never closes", false},
    {Finding::SectionBlanks, "section-blanks", "blanks inside the brackets of a header", false},
    {Finding::SectionCase, "section-case", "a header names the section in another letter case", false},
    {Finding::SectionMissing, "section-missing", "no line is a header of the section", false},
    {Finding::SecondHeader, "second-header", "a second header of a section, which is never searched", false},
    {Finding::BeforeFirstHeader, "before-first-header", "a key line before the first header", false},
    {Finding::EarlierSection, "earlier-section", "the key stands in a section above", false},
    {Finding::LaterSection, "later-section", "the key stands in a section below", false},
    {Finding::SectionEnded, "section-ended", "a line that begins with a bracket ends the section first", false},
    {Finding::KeyIndented, "key-indented", "blanks before a key", false},
    {Finding::KeyBlanks, "key-blanks", "blanks between a key and its equals sign", false},
    {Finding::KeyCase, "key-case", "a line names the key in another letter case", false},
    {Finding::KeyMissing, "key-missing", "no line of the section holds the key", false},
    {Finding::KeyShadowed, "key-shadowed", "an earlier line of the same key is found instead", false},
    {Finding::TrailingSpaces, "trailing-spaces", "spaces at the end of a value are removed", false},
    {Finding::LeadingBlanks, "leading-blanks", "blanks after the equals sign stay in the value", false},
    {Finding::ValueSpansLines, "value-spans-lines", "a lone LF inside a value, which runs on", false},
    {Finding::ValueCutAtNul, "value-cut-at-nul", "a NUL byte cuts a value short", false},
    {Finding::TrailingBlanks, "trailing-blanks", "tabs or other blanks at the end of a value stay in it", false},
    {Finding::Quotes, "quotes", "quotes around a value stay in it", false},
    {Finding::CodePage, "code-page", "the code page reads a character otherwise than its bytes", false},
};

std::string Number(std::size_t n) { return std::to_string(n); }

// The unsigned parameter keeps a byte of 0x80 or more from being sign-extended when it is passed
// on, so the result has exactly two digits, as in 0x81. That is four characters and a NUL, which
// the buffer holds.
std::string HexByte(unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return hex;
}

// The line of facts, then ": " and the line as written.
std::string LineWritten(const FindingFacts& f) { return Line(f.line) + ": " + QuotedShown(f.written); }

// Key and "=" are quoted as one piece, to show that nothing may stand between them.
std::string MustBeginWith(const std::string& key) {
    return "a key line must begin with " + QuotedShown(key + "=");
}

// A line ends with a lone LF or CR: the next line is part of it.
std::string JoinedLine(const FindingFacts& f, const char* lineEnd) {
    return Line(f.line - 1) + " ends with a lone " + lineEnd + ", not CR LF, so for the library " +
           Line(f.line) + " is part of it";
}

// lineEnds goes into the sentence as it stands, before "line ends", so callers pass an adjective
// such as "LF-only".
std::string OneLongLine(const char* lineEnds) {
    return std::string("the file has ") + lineEnds +
           " line ends: the library ends lines only at CR LF, so it sees one long line and no "
           "key after the first line";
}

// Each case reads only some fields of the facts, and the same field may mean different things:
// otherLine is the line of the NUL for one finding and the header above a key for another. Whoever
// fills the facts must go by the case here. The switch has no default, so that a compiler can warn
// of a finding without a sentence.
std::string Sentence(Finding finding, const FindingFacts& f) {
    switch (finding) {
        case Finding::Utf16:
            return "the file is UTF-16: its NUL bytes end the library's search at once, so "
                   "nothing in it is ever found; save it in the ANSI code page";
        case Finding::Bom:
            if (f.mark == "EF BB BF" && f.line > 1)
                return "the file starts with a UTF-8 byte-order mark (EF BB BF), so text readers "
                       "read it as UTF-8 and hand out the characters of " + Line(f.line) +
                       " in the code page, where the library hands out their bytes";
            if (f.mark == "EF BB BF")
                return "the file starts with a UTF-8 byte-order mark (EF BB BF), which the "
                       "library reads as ordinary bytes before the text of line 1";
            // Any mark other than the UTF-8 one ends here and is called a UTF-16 mark of two
            // bytes, so mark must hold nothing else.
            return "the file starts with " + f.mark + ", a UTF-16 byte-order mark, but holds no "
                   "UTF-16 text: the library reads the two bytes as ordinary ones before the "
                   "text of line 1";
        case Finding::Nul:
            // The place of the NUL comes from otherLine, which leaves line free for the line the
            // reason is about.
            return "a NUL byte on " + Line(f.otherLine) +
                   " ends the text the library searches: nothing after it is found";
        case Finding::LfLineEnds: return OneLongLine("LF-only");
        case Finding::CrLineEnds: return OneLongLine("CR-only");
        case Finding::MostlyLf:
            // count is the number of lines that do end with CR LF, not of those that end with LF.
            return "the file has LF line ends, and CR LF on " + Number(f.count) +
                   (f.count == 1 ? " line" : " lines") +
                   " only: the library ends lines only at CR LF, so it joins each line that "
                   "ends with LF alone to the one above and sees none of their keys";
        case Finding::LoneLf: return JoinedLine(f, "LF");
        case Finding::LoneCr: return JoinedLine(f, "CR");
        case Finding::LeadByte:
            // As with a lone LF, f.line is the line swallowed, and the lead byte stands at the end
            // of the line before it.
            return Line(f.line - 1) + " ends with " + HexByte(f.byte) +
                   ", a lead byte of the code page, which takes the CR after it as its second "
                   "byte, so for the library " + Line(f.line) + " is part of it";
        case Finding::HeaderIndented:
            // LineWritten quotes f.written, so the facts must carry the text of the line and not
            // only its number.
            return LineWritten(f) + " has blanks before \"[\", so it is no header: a header's "
                   "first byte must be \"[\"";
        case Finding::NotAHeader:
            return LineWritten(f) + " begins with \"[\" but has no \"]\": it names no section, "
                   "yet ends the one above";
        case Finding::SectionBlanks:
            // The line is quoted as written, and f.section gives the header as it should read.
            return LineWritten(f) + " has blanks inside the brackets, which the library reads "
                   "as part of the name; write it " + HeaderShown(f.section);
        case Finding::SectionCase:
            return LineWritten(f) + " differs from " + HeaderShown(f.section) +
                   " in letter case; names match with case";
        case Finding::SectionMissing:
            return "no line of the file begins with " + QuotedShown("[" + f.section + "]");
        case Finding::SecondHeader:
            return (f.line == f.otherLine ? Line(f.line)
                                          : Line(f.line) + " is under " + Line(f.otherLine) +
                                                ", which") +
                   " repeats the header " + HeaderShown(f.section) + " of " + Line(f.headerLine) +
                   "; only the first is searched, so no key below it is found";
        case Finding::BeforeFirstHeader:
            return Line(f.line) + " stands before the first header; it belongs to no section "
                   "and is never found";
        case Finding::EarlierSection:
            // A bracket line that is never closed has no name to show, so the second wording names
            // only its line number.
            if (f.otherNamed)
                return Line(f.line) + " holds the key in section " + HeaderShown(f.otherName) +
                       " (" + Line(f.otherLine) + ")";
            return Line(f.line) + " holds the key below " + Line(f.otherLine) +
                   ", which begins with \"[\" but names no section";
        case Finding::LaterSection:
            // Two places are told: otherLine is the header the key stands under, endLine the line
            // that ended the wanted section. They differ when other sections lie between.
            return Line(f.line) + " is in section " + HeaderShown(f.otherName) + " (" +
                   Line(f.otherLine) + "); section " + HeaderShown(f.section) + " ends at " +
                   Line(f.endLine);
        case Finding::SectionEnded:
            // Equal numbers mean that the key's own line begins with the bracket. Otherwise
            // endLine is the bracket line and otherLine the key's line below it.
            if (f.endLine == f.otherLine)
                return Line(f.endLine) + " holds the key, but it begins with \"[\", so it is a "
                       "line that ends section " + HeaderShown(f.section) + " (" +
                       Line(f.headerLine) + "), not one of its lines";
            return Line(f.endLine) + " begins with \"[\" and so ends section " +
                   HeaderShown(f.section) + " (" + Line(f.headerLine) + "); the key on " +
                   Line(f.otherLine) + " is below it";
        case Finding::KeyIndented:
            return LineWritten(f) + " has blanks before the key; " + MustBeginWith(f.key);
        case Finding::KeyBlanks:
            return LineWritten(f) + " has blanks before \"=\"; " + MustBeginWith(f.key);
        case Finding::KeyCase:
            return LineWritten(f) + " differs from " + QuotedShown(f.key) +
                   " in letter case; names match with case";
        case Finding::KeyMissing:
            // Needs headerLine, for this finding is about a section that was found.
            return "section " + HeaderShown(f.section) + " (" + Line(f.headerLine) +
                   ") has no line beginning with " + QuotedShown(f.key + "=");
        case Finding::KeyShadowed:
            // line is the key line that is passed over, and otherLine the one the lookup gives.
            return Line(f.line) + ": a lookup of " + HeaderShown(f.section) + " " + Shown(f.key) +
                   " finds " + Line(f.otherLine) + " instead";
        case Finding::TrailingSpaces:
            return Line(f.line) + ": the value ends with " + Number(f.count) +
                   " space(s), which are removed";
        case Finding::LeadingBlanks:
            return Line(f.line) + ": the value begins with a blank after \"=\", which stays in it";
        case Finding::ValueSpansLines:
            // otherLine is the line where the value stops, which the caller works out from the
            // value's length.
            return Line(f.line) + ": a lone LF does not end the value: it runs on to the next CR, " +
                   Line(f.otherLine);
        case Finding::ValueCutAtNul:
            return Line(f.line) + ": the value holds a NUL byte, where the string handed out ends";
        case Finding::TrailingBlanks:
            return Line(f.line) + ": the value ends with a tab or another blank that is no space, "
                   "which stays in it";
        case Finding::Quotes:
            return Line(f.line) + ": the value stands in quotes, which stay in it";
        case Finding::CodePage:
            return Line(f.line) + ": the value holds bytes that the code page reads as other "
                   "characters, which text readers hand out instead";
    }
    // Every finding of the table returns above; this is left for a value that has no case.
    return "";
}

}  // namespace

// count is written without a test, so it must point to a variable. The table has static storage:
// the pointer stays valid for the whole run and the caller frees nothing.
const FindingEntry* FindingTable(std::size_t* count) {
    *count = std::size(kTable);
    return kTable;
}

// The value of the finding is used as the row number, so the rows must stand in the order of the
// enumerators, without gaps: Nul, in the third row, must have the value 2. A new finding needs its
// row at the matching place, or the codes after it shift.
const char* CodeOf(Finding finding) { return kTable[static_cast<std::size_t>(finding)].code; }

Reason Describe(Finding finding, const FindingFacts& facts) {
    const FindingEntry& entry = kTable[static_cast<std::size_t>(finding)];
    // The table tells whether a kind of finding can be fixed, and for a byte-order mark the facts
    // decide further: only the UTF-8 one can. The mark is compared as text, so it must be spelled
    // with capitals and single spaces.
    const bool fixable = entry.fixable && (finding != Finding::Bom || facts.mark == "EF BB BF");
    return {finding, entry.code, facts.line, Sentence(finding, facts), fixable};
}

Reason Through(std::size_t line, const std::string& lead, Reason reason) {
    reason.line = line;
    reason.message = Line(line) + " " + lead + ", but " + reason.message;
    return reason;
}

// Like Through, this puts a lead before the cause's message and moves the reason to the given
// line, while the finding and its code stay those of the cause.
Reason NotFoundAs(std::size_t line, const std::string& section, const std::string& key,
                  Reason reason) {
    reason.line = line;
    // The old message is read while the new text is built and replaced only afterwards, so it
    // survives as the part after the colon.
    reason.message = Line(line) + " is not found as " + HeaderShown(section) + " " + Shown(key) +
                     ": " + reason.message;
    return reason;
}

}  // namespace kwini
