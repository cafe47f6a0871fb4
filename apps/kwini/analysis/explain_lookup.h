// kwini why: the library's answer for one key, and the reasons for it.
#ifndef KWINI_ANALYSIS_EXPLAIN_LOOKUP_H
#define KWINI_ANALYSIS_EXPLAIN_LOOKUP_H

#include "analysis/ini_text.h"
#include "analysis/lookup.h"
#include "analysis/reason.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kwini {

struct Explanation {
    Lookup lookup;               // the verdict, exactly the library's
    std::size_t headerLine = 0;  // the section's header line, when there is one
    std::size_t keyLine = 0;     // the key's line, when found
    // Found: notes on how the value is read ("trailing-spaces", ...).
    // Not found: every cause seen, the most telling first.
    std::vector<Reason> reasons;
};

Explanation ExplainLookup(const IniText& text, const std::string& section, const std::string& key);

// The notes on how a found value is read (trailing spaces removed, leading
// blanks kept, a lone LF inside, a NUL inside), about line keyLine.
std::vector<Reason> ValueNotes(const IniText& text, const Lookup& lookup, std::size_t keyLine);

}  // namespace kwini

#endif
