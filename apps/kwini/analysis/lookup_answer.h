/* SPDX-License-Identifier: MIT */
// The library's answer for a lookup: its own lookup and its own copy, run on
// the view's text, with every offset the lookup found kept for explaining.
#ifndef KWINI_ANALYSIS_LOOKUP_ANSWER_H
#define KWINI_ANALYSIS_LOOKUP_ANSWER_H

#include "analysis/editor_view.h"
#include "query/locate_value.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kwini {

// A value as the library's copy reads it, in the view's text, which must
// outlive it: a file of millions of keys holds no copy of their values.
struct ValueRead {
    TextOffset start = 0;    // the byte after "="
    TextOffset length = 0;   // bytes up to the CR, trailing spaces included
    TextOffset kept = 0;     // of those, the bytes the copy keeps
    std::string_view value;  // what KwIniFileGetString hands out
};

// The value that starts at offset start of the view's text, as
// KwIniFileGetString would hand it out if a lookup landed there.
ValueRead ReadValue(const EditorView& view, std::size_t start);

struct LookupAnswer {
    kwinifile::ValueLocation location;  // the lookup's offsets
    bool found = false;                 // the library's verdict; the rest only when found
    ValueRead read;                     // the value in the view's text
    // What KwIniFileGetString hands out, a copy: an answer may outlive the
    // view it was asked of.
    std::string value;
};

LookupAnswer AnswerLookup(const EditorView& view, const std::string& section,
                          const std::string& key);

}  // namespace kwini

#endif
