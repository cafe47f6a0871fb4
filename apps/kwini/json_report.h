// The --json output of kwini why and dump: one JSON object, pure ASCII. A
// string holds the file's bytes as they are, each byte above 0x7F written as
// \u00XX, so a reader gets the exact bytes back by taking every character
// as one byte (Latin-1), whatever the file's code page.
#ifndef KWINI_JSON_REPORT_H
#define KWINI_JSON_REPORT_H

#include "analysis/explain_lookup.h"
#include "analysis/resolve_file.h"

#include <cstdio>
#include <string>

namespace kwini {

// {"file", "section", "key", "found", "value", "header_line", "key_line",
//  "reasons": [{"code", "line", "message"}]}; absent lines are null.
void PrintExplanationJson(const std::string& file, const std::string& section,
                          const std::string& key, const Explanation& explanation, std::FILE* out);

// {"file", "before_first_header": [key], "sections": [{"line", "name",
//  "searched", "first_line", "keys": [key]}]}, a key being {"line", "key",
//  "value", "found", "found_line"}; a line beginning with "[" without "]" is
//  a section whose name is null.
void PrintResolutionJson(const std::string& file, const Resolution& resolution, std::FILE* out);

}  // namespace kwini

#endif
