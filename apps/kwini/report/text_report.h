/* SPDX-License-Identifier: MIT */
// The plain-text output of kwini why, lint and dump: stable lines for people
// that grep and cut can also take apart.
#ifndef KWINI_REPORT_TEXT_REPORT_H
#define KWINI_REPORT_TEXT_REPORT_H

#include "analysis/explain_lookup.h"
#include "analysis/reason.h"
#include "analysis/resolve_file.h"
#include "compare/compare_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kwini {

// "found: [S] K = "value"" or "not found: [S] K", then one indented line a
// reason; a reason that a command mends ends with "; fix with" and the
// command for file.
void PrintExplanation(const std::string& file, const std::string& section,
                      const std::string& key, const Explanation& explanation, std::FILE* out);

// One line a finding: "FILE:LINE: CODE: message", or "FILE: CODE: message"
// for the whole file; a finding that a command mends ends with "; fix with"
// and the command.
void PrintFindings(const std::string& file, const std::vector<Reason>& findings, std::FILE* out);

// One line a header or key line: "line N: [S]" or "line N:   K = "value"",
// with what shadows it in parentheses.
void PrintResolution(const Resolution& resolution, std::FILE* out);

// One line a difference: "FILE:LINE: CODE: [S] K: profile "P", kwinifile
// "V"" (or "kwinifile none" when the library finds no value), then "; " and
// the reason's sentence.
void PrintDifferences(const std::string& file, const std::vector<Difference>& differences,
                      std::FILE* out);

}  // namespace kwini

#endif
