/* SPDX-License-Identifier: MIT */
// kwini why: the library's answer for one key, and the reasons for it.
#ifndef KWINI_ANALYSIS_EXPLAIN_LOOKUP_H
#define KWINI_ANALYSIS_EXPLAIN_LOOKUP_H

#include "analysis/editor_view.h"
#include "analysis/lookup_answer.h"
#include "analysis/reason.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kwini {

struct Explanation {
    LookupAnswer lookup;         // the verdict, exactly the library's
    std::size_t headerLine = 0;  // the section's header line, when there is one
    std::size_t keyLine = 0;     // the key's line, when found
    // Found: notes on how the value is read ("trailing-spaces", ...).
    // Not found: every cause seen, the most telling first.
    std::vector<Reason> reasons;
};

Explanation ExplainLookup(const EditorView& view, const std::string& section,
                          const std::string& key);

// The notes on how a found value is read (trailing spaces removed, leading
// blanks kept, a lone LF inside, a NUL inside), about line keyLine.
std::vector<Reason> ValueNotes(const EditorView& view, const ValueRead& value,
                               std::size_t keyLine);

// Why the key line after the CR LF at keyLine is not in section, whose first
// header is after the CR LF at header: it stands beyond the section's end
// (a second header, a later section, a line beginning with "[") or above
// its header (an earlier section, or before the first header). The most
// telling reason first, about keyLine's line.
std::vector<Reason> WhereKeyLineStands(const EditorView& view, const std::string& section,
                                       std::size_t header, std::size_t keyLine);

// Why no header of section is found, from the lines a person would take for
// it (numbers: the lines that read as a header of a name equal to section
// but for letter case); section-missing when there are none.
std::vector<Reason> WhySectionIsMissing(const EditorView& view, const std::string& section,
                                        const std::vector<std::size_t>& numbers);

}  // namespace kwini

#endif
