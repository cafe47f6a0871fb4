/* SPDX-License-Identifier: MIT */
// The pieces of kwini's --json output: one JSON object on one line, in
// UTF-8, with "schema": 1 first (a later schema changes that number). Every
// string that holds bytes of the file or of the command line is text: the
// bytes themselves when they are UTF-8, else (on Windows) the bytes read in
// the process's ANSI code page, else the bytes with U+FFFD for each one that
// is no UTF-8. When the bytes are not UTF-8, a field NAME_bytes stands
// beside the field NAME with them in hexadecimal, so the exact bytes are
// always NAME_bytes when present, else the UTF-8 of NAME.
#ifndef KWINI_REPORT_JSON_TEXT_H
#define KWINI_REPORT_JSON_TEXT_H

#include "analysis/reason.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kwini {

// utf8 as a JSON string, quotes included.
std::string Quoted(const std::string& utf8);

// "name":"text", and ,"name_bytes":"hex" when bytes are no UTF-8.
std::string Field(const char* name, std::string_view bytes);

// Field(name, bytes) written to out, a piece at a time when bytes are UTF-8:
// a value may be as large as the file, and its JSON larger still.
void PutField(const char* name, std::string_view bytes, std::FILE* out);

// line, or null for 0 (no line).
std::string LineOrNull(std::size_t line);

std::string Bool(bool value);

// {"code", "line", "message"} of a reason or a finding, with "fix" when a
// command mends it in file, the command as lint prints it.
std::string FindingObject(const Reason& r, const std::string& file);

// The JSON array of show(item) for each of items.
template <typename T, typename Show>
std::string Array(const std::vector<T>& items, Show show) {
    std::string json = "[";
    for (std::size_t i = 0; i < items.size(); ++i) json += (i ? "," : "") + show(items[i]);
    return json + "]";
}

// {"schema":1,"file":file, fields} and a newline, to out.
void PrintObject(const std::string& file, const std::string& fields, std::FILE* out);

}  // namespace kwini

#endif
