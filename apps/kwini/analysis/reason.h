/* SPDX-License-Identifier: MIT */
// One finding of kwini's: a stable code for programs, a line and plain words.
// Made only by Describe (findings.h), which words each code once.
#ifndef KWINI_ANALYSIS_REASON_H
#define KWINI_ANALYSIS_REASON_H

#include <cstddef>
#include <string>

namespace kwini {

enum class Finding;

struct Reason {
    Finding finding;
    std::string code;     // the finding's code, e.g. "section-case"
    std::size_t line;     // 1-based line it is about, 0 for the whole file
    std::string message;  // one sentence for a person
    bool fixable;         // kwini fix mends it
};

}  // namespace kwini

#endif
