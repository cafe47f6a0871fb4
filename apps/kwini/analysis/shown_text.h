/* SPDX-License-Identifier: MIT */
// The file's bytes as kwini's plain-text sentences show them: control bytes
// escaped, so that a name or a line reads the same on any terminal.
#ifndef KWINI_ANALYSIS_SHOWN_TEXT_H
#define KWINI_ANALYSIS_SHOWN_TEXT_H

#include <cstddef>
#include <string>

namespace kwini {

// bytes with \t, \n, \r and \xHH for the other control bytes.
std::string Shown(const std::string& bytes);

// "\"" + Shown(bytes) + "\"": a line or a name as written.
std::string QuotedShown(const std::string& bytes);

// "[name]" with the name shown.
std::string HeaderShown(const std::string& section);

// "line N".
std::string Line(std::size_t number);

}  // namespace kwini

#endif
