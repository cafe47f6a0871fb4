/* SPDX-License-Identifier: MIT */
// The library's answer for a lookup: its own lookup and its own copy, run on
// the view's text, with every offset the lookup found kept for explaining.
#ifndef KWINI_ANALYSIS_LOOKUP_ANSWER_H
#define KWINI_ANALYSIS_LOOKUP_ANSWER_H

#include "analysis/editor_view.h"
#include "query/locate_value.h"

#include <cstddef>
#include <string>

namespace kwini {

// A value as the library's copy reads it.
struct ValueRead {
    std::size_t start = kNotFound;  // the byte after "="
    std::size_t length = 0;         // bytes up to the CR, trailing spaces included
    std::size_t kept = 0;           // of those, the bytes the copy keeps
    std::string value;              // what KwIniFileGetString hands out
};

// The value that starts at offset start of the view's text, as
// KwIniFileGetString would hand it out if a lookup landed there.
ValueRead ReadValue(const EditorView& view, std::size_t start);

struct LookupAnswer : ValueRead {
    kwinifile::ValueLocation location;  // the lookup's offsets
    bool found = false;                 // the library's verdict; the value only when found
};

LookupAnswer AnswerLookup(const EditorView& view, const std::string& section,
                          const std::string& key);

}  // namespace kwini

#endif
