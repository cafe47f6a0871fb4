/* SPDX-License-Identifier: MIT */
// The catalogue of kwini's findings: every code it gives, once, with a
// one-line summary, and the one place its sentence is worded. why, lint and
// every later command build their reasons here, so that a code says the same
// thing wherever it appears.
#ifndef KWINI_ANALYSIS_FINDINGS_H
#define KWINI_ANALYSIS_FINDINGS_H

#include "analysis/reason.h"

#include <cstddef>
#include <string>

namespace kwini {

// In the order of the table in findings.cpp; a code's name never changes
// meaning once given, so programs may match on it.
enum class Finding {
    Utf16,
    Bom,
    Nul,
    LfLineEnds,
    CrLineEnds,
    MostlyLf,
    LoneLf,
    LoneCr,
    LeadByte,
    HeaderIndented,
    NotAHeader,
    SectionBlanks,
    SectionCase,
    SectionMissing,
    SecondHeader,
    BeforeFirstHeader,
    EarlierSection,
    LaterSection,
    SectionEnded,
    KeyIndented,
    KeyBlanks,
    KeyCase,
    KeyMissing,
    KeyShadowed,
    TrailingSpaces,
    LeadingBlanks,
    ValueSpansLines,
    ValueCutAtNul,
    TrailingBlanks,
    Quotes,
    CodePage,
};

struct FindingEntry {
    Finding finding;
    const char* code;     // e.g. "section-case"
    const char* summary;  // what it means, in a few words, for the manual
    bool fixable;         // kwini fix mends it (a byte-order mark: UTF-8's only)
};

// Every finding, in the order of the enumeration.
const FindingEntry* FindingTable(std::size_t* count);

const char* CodeOf(Finding finding);

// What a finding's sentence is made of. Each finding reads the fields its
// sentence names and leaves the rest alone; names are bytes as written and
// are shown escaped.
struct FindingFacts {
    std::size_t line = 0;        // the line it is about, 0 for the whole file
    std::string written;         // that line's bytes as a person reads them
    std::string section;         // the section asked for
    std::string key;             // the key asked for, or the key of the line
    std::size_t headerLine = 0;  // the (first) header of section
    std::size_t otherLine = 0;   // a second line it concerns: the header above,
                                 // the line a lookup lands on, where a value ends
    std::string otherName;       // the section of that header
    bool otherNamed = true;      // false: the header above names no section
    std::size_t endLine = 0;     // the line that ends section
    std::string mark;            // a byte-order mark, in hexadecimal ("EF BB BF")
    unsigned char byte = 0;      // a lead byte
    std::size_t count = 0;       // trailing spaces; a mostly-LF file's CR LF lines
};

// The reason for finding, about facts.line, in its one wording.
Reason Describe(Finding finding, const FindingFacts& facts);

// reason, told of line instead: "LINE LEAD, but " before its sentence
// (e.g. "line 4 holds the key, but ...").
Reason Through(std::size_t line, const std::string& lead, Reason reason);

// reason, told of a key line that it keeps from being found: "LINE is not
// found as [SECTION] KEY: " before its sentence.
Reason NotFoundAs(std::size_t line, const std::string& section, const std::string& key,
                  Reason reason);

}  // namespace kwini

#endif
