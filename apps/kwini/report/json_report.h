/* SPDX-License-Identifier: MIT */
// The --json output of kwini why, lint and dump: one JSON object on one
// line, in UTF-8, with "schema": 1 first (a later schema changes that
// number). Every string that holds bytes of the file or of the command line
// is text: the bytes themselves when they are UTF-8, else (on Windows) the
// bytes read in the process's ANSI code page, else the bytes with U+FFFD for
// each one that is no UTF-8. When the bytes are not UTF-8, a field NAME_bytes
// stands beside the field NAME with them in hexadecimal, so the exact bytes
// are always NAME_bytes when present, else the UTF-8 of NAME.
#ifndef KWINI_REPORT_JSON_REPORT_H
#define KWINI_REPORT_JSON_REPORT_H

#include "analysis/explain_lookup.h"
#include "analysis/reason.h"
#include "analysis/resolve_file.h"
#include "compare/compare_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kwini {

// {"schema", "file", "section", "key", "found", "value", "header_line",
//  "key_line", "reasons": [{"code", "line", "message"}]}; absent lines and
//  the value of a key not found are null; a reason that a command mends has
//  "fix" too, as in lint.
void PrintExplanationJson(const std::string& file, const std::string& section,
                          const std::string& key, const Explanation& explanation, std::FILE* out);

// {"schema", "file", "findings": [{"code", "line", "message"}]}, a finding
// of the whole file with "line" null; a finding that a command mends has
// "fix" too, the command as lint prints it.
void PrintFindingsJson(const std::string& file, const std::vector<Reason>& findings,
                       std::FILE* out);

// {"schema", "file", "before_first_header": [key], "sections": [{"line",
//  "name", "searched", "first_line", "keys": [key]}]}, a key being {"line",
//  "key", "value", "found", "found_line"}; a line beginning with "[" without
//  "]" is a section whose name is null.
void PrintResolutionJson(const std::string& file, const Resolution& resolution, std::FILE* out);

// {"schema", "file", "differences": [{"section", "key", "line", "profile",
//  "kwinifile", "reason"}]}: "kwinifile" null when the library finds no
//  value, "line" null when it is not known, "reason" the code alone.
void PrintDifferencesJson(const std::string& file, const std::vector<Difference>& differences,
                          std::FILE* out);

}  // namespace kwini

#endif
