/* SPDX-License-Identifier: MIT */
// The file's bytes as kwini's plain-text sentences show them: control bytes
// escaped, so that a name or a line reads the same on any terminal.
#ifndef KWINI_ANALYSIS_SHOWN_TEXT_H
#define KWINI_ANALYSIS_SHOWN_TEXT_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace kwini {

// bytes with \t, \n, \r and \xHH for the other control bytes.
std::string Shown(std::string_view bytes);

// Shown(bytes) written to out a piece at a time: a value may be as large as
// the file, and its shown form larger still.
void PutShown(std::string_view bytes, std::FILE* out);

// "\"" + Shown(bytes) + "\"": a line or a name as written.
std::string QuotedShown(std::string_view bytes);

// A key name shown, and quoted when it has blanks at either end, so that
// the blanks show.
std::string KeyNameShown(std::string_view name);

// "[name]" with the name shown.
std::string HeaderShown(std::string_view section);

// "line N".
std::string Line(std::size_t number);

}  // namespace kwini

#endif
