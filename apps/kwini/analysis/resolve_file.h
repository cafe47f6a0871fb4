/* SPDX-License-Identifier: MIT */
// The library's answers for a whole file from one pass over it: every header
// and key line it can find, where a lookup of their names lands (on the line
// itself, or on an earlier one that shadows it), and the answer to a lookup
// of any names. dump prints it, lint checks lines against it, compare asks
// it what the library finds for each key the profile functions list.
#ifndef KWINI_ANALYSIS_RESOLVE_FILE_H
#define KWINI_ANALYSIS_RESOLVE_FILE_H

#include "analysis/editor_view.h"
#include "analysis/lookup_answer.h"
#include "analysis/name_index.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kwini {

// Bytes of the view's text where a string is wanted: a key name then costs
// no copy, yet joins, compares and passes as a std::string does. The view
// must outlive it.
struct TextBytes : std::string_view {
    TextBytes() = default;
    TextBytes(std::string_view bytes) : std::string_view(bytes) {}
    operator std::string() const { return std::string(data(), size()); }
};

inline std::string operator+(const std::string& left, TextBytes right) {
    return left + std::string(right);
}

// A line that begins with a key and "=", with the value the library's copy
// hands out; its other readings ReadValue gives again from value's start.
// Kept small, a record a key line: a file may hold millions.
struct ResolvedKey {
    TextBytes name;            // the bytes before its first "="
    std::string_view value;    // what KwIniFileGetString hands out, in the view's text
    TextOffset line = 0;       // its editor line number
    TextOffset crLf = 0;       // the CR LF before it in the text
    TextOffset foundLine = 0;  // where a lookup of it lands instead, 0 for nowhere
    bool found = false;        // a lookup of its section and name lands on this line
};

// A line that begins with "[".
struct ResolvedSection {
    std::size_t line = 0;
    std::size_t crLf = 0;
    bool named = false;          // false when it has no "]" (before a NUL)
    std::string name;            // the bytes between "[" and its first "]"
    bool first = false;          // the first header of its name, the one searched
    std::size_t firstLine = 0;   // the first header of the name, when this is not it
    std::size_t searched = 0;    // that first header (this one, or not), in sections
    std::vector<ResolvedKey> keys;  // the lines below it, up to the next "["
    // A first header of many keys: each key name's first line, where its
    // lookup lands, as an index into keys. Few keys are looked through.
    std::unique_ptr<NameIndex> firstKeys;
};

// What a lookup finds: nothing, or the value KwIniFileGetString hands out,
// in the view's text.
struct ResolvedAnswer {
    bool found = false;
    std::string_view value;
};

struct Resolution {
    std::vector<ResolvedKey> beforeFirstHeader;  // never found
    std::vector<ResolvedSection> sections;       // in file order, shadowed ones included
    // Each section name's first header, as an index into sections.
    NameIndex firstHeaders;

    // The first header of section, or nullptr.
    const ResolvedSection* FirstHeader(const std::string& section) const;
    // The line a lookup of key in section lands on, or nullptr; the same
    // under a first header that FirstHeader gave.
    const ResolvedKey* Landing(const std::string& section, const std::string& key) const;
    static const ResolvedKey* Landing(const ResolvedSection& header, const std::string& key);

    // What the library's lookup of section and key finds in view, the view
    // this was resolved from, for any names: a section name that holds "]"
    // matches a header by a prefix of its line ("[D]x]y" is a header of
    // "D]x" as of "D"), a key name that holds "=" a key line ("a=b=c" holds
    // "a=b"); a header line's own "=" makes it a key line of its section.
    // Such names cost a look through the headers of the name before their
    // "]" and the lines of the section; names of neither, a probe of each
    // index. Names that hold a CR or an LF are never asked of it.
    ResolvedAnswer Find(const EditorView& view, const std::string& section,
                        const std::string& key) const;

private:
    // The header a lookup of section lands on, or nullptr.
    const ResolvedSection* HeaderOf(const EditorView& view, const std::string& section) const;
};

// One pass over the library's lines in text order: a lookup lands on the
// first line of its key name below its section's first header, before the
// next line that begins with "[", which is where the library's search stops.
Resolution ResolveFile(const EditorView& view);

}  // namespace kwini

#endif
