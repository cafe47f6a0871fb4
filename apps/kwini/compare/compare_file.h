/* SPDX-License-Identifier: MIT */
// kwini compare: the keys that the Windows profile functions find in a file
// and the library reads otherwise or not at all, each with the reason.
#ifndef KWINI_COMPARE_COMPARE_FILE_H
#define KWINI_COMPARE_COMPARE_FILE_H

#include "analysis/editor_view.h"
#include "analysis/reason.h"
#include "compare/profile_reading.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kwini {

struct Difference {
    std::string section, key;  // as the profile functions list them
    std::size_t line = 0;      // the key line they read, 0 when it is not known
    std::string profile;       // their value
    bool found = false;        // whether KwIniFileGetString finds the key
    std::string kwinifile;     // its value, when found
    Reason reason;             // why the two part; its line is the one it is about
};

// The file's own bytes, which the view holds inside the library's frame.
std::string_view FileBytes(const EditorView& view);

// Calls its argument with each answer of the profile functions, in their
// order.
using ProfileAnswerStream = std::function<void(const ProfileAnswerSink&)>;

using DifferenceSink = std::function<void(const Difference&)>;

// Hands every answer of the profile functions that the library, asked with
// the same names, reads otherwise to difference, in their order, as the
// answers come: neither is kept. Returns how many there were. view: the file
// as the library reads it; reading: the same bytes as the profile functions
// read them (for lines and reasons; the values are the answers').
std::size_t CompareWithProfile(const EditorView& view, const ProfileReading& reading,
                               const ProfileAnswerStream& answers,
                               const DifferenceSink& difference);

}  // namespace kwini

#endif
