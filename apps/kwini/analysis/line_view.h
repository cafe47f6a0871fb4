/* SPDX-License-Identifier: MIT */
// A line read the way a person reads an INI file: blanks around names do not
// matter, letter case is a detail, ";" and "#" start comments. Set against
// the library's exact reading, it tells what the writer of a line meant.
#ifndef KWINI_ANALYSIS_LINE_VIEW_H
#define KWINI_ANALYSIS_LINE_VIEW_H

#include <string>

namespace kwini {

struct LineView {
    enum class Kind { Other, Header, Key };
    Kind kind = Kind::Other;
    bool indented = false;      // blanks before the "[" or before the key
    bool blanksInside = false;  // header: blanks inside the brackets; key: before "="
    bool closed = true;         // header: it has its "]"
    std::string name;           // section or key name, blanks trimmed
};

// bytes: one line without its line break (and without a byte-order mark).
LineView ViewLine(const std::string& bytes);

// name with its ASCII capitals made small: equal for names equal but for
// letter case.
std::string FoldCase(const std::string& name);

// True when the two names are equal but for ASCII letter case.
bool EqualIgnoringCase(const std::string& left, const std::string& right);

}  // namespace kwini

#endif
