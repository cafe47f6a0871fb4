/* SPDX-License-Identifier: MIT */
// The library's answers for a whole file from one pass over it: every header
// and key line it can find, where a lookup of their names lands (on the line
// itself, or on an earlier one that shadows it), and the answer to a lookup
// of any names. dump prints it, lint checks lines against it, compare asks
// it what the library finds for each key the profile functions list.
//
// A file of short lines holds millions of these records, so they hold only
// offsets into the view's text; names, values and line numbers are read
// from the text when asked (KeyName, KeyValue, SectionName, LineAfter). The
// view must outlive every record and answer.
#ifndef KWINI_ANALYSIS_RESOLVE_FILE_H
#define KWINI_ANALYSIS_RESOLVE_FILE_H

#include "analysis/editor_view.h"
#include "analysis/name_index.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kwini {

// A line that begins with a key and "=": its name is the bytes before its
// first "=", its value what ReadValue gives from after that "=". Whether a
// lookup of its section and name lands on it is Found's to say, where else
// it lands Landing's, under the header searched for its section.
struct ResolvedKey {
    TextOffset crLf;  // the CR LF before it in the text
};

// A line that begins with "[": its name is the bytes between "[" and its
// first "]", when that "]" stands before the line's end (and the NUL).
struct ResolvedSection {
    TextOffset crLf;
    // Its first key line, as an index into keys: below 2^31, for a key line
    // takes three bytes at least.
    std::uint32_t keysBegin : 31;
    // It is named, and the first header of its name, the one searched.
    std::uint32_t first : 1;
};

// A run of the keys of a Resolution, in text order.
class KeyRange {
public:
    KeyRange(const ResolvedKey* begin, const ResolvedKey* end) : begin_(begin), end_(end) {}
    const ResolvedKey* begin() const { return begin_; }
    const ResolvedKey* end() const { return end_; }
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    const ResolvedKey& operator[](std::size_t i) const { return begin_[i]; }

private:
    const ResolvedKey* begin_;
    const ResolvedKey* end_;
};

// What a lookup finds: nothing, or the value KwIniFileGetString hands out,
// in the view's text.
struct ResolvedAnswer {
    bool found = false;
    std::string_view value;
};

struct Resolution {
    // Every key line in text order; a section's run ends where the next
    // one's begins, and those before the first header's are never found.
    std::vector<ResolvedKey> keys;
    // A bit a key: a lookup of its section and name lands on it. Most keys
    // of most files are found, and so need no lookup to be told.
    std::vector<bool> found;
    std::vector<ResolvedSection> sections;  // in file order, shadowed ones included
    // Each section name's first header, as an index into sections.
    NameIndex firstHeaders;
    // A first header of many keys: each key name's first line, where its
    // lookup lands, as an index into keys. Few keys are looked through, so
    // few sections have one; they stand here in the order of sections.
    struct KeyTable {
        std::size_t section;  // index into sections
        NameIndex firstKeys;
    };
    std::vector<KeyTable> keyTables;

    // The headers that name nothing, with no "]" (before a NUL), by their
    // CR LF: few files have one.
    std::vector<TextOffset> unnamedHeaders;

    KeyRange KeysBeforeFirstHeader() const;
    // The key lines below header, up to the next line that begins with "[";
    // header is one of sections.
    KeyRange KeysOf(const ResolvedSection& header) const;
    bool Named(const ResolvedSection& header) const;
    // A lookup of the section and name of key, one of keys, lands on it.
    bool Found(const ResolvedKey& key) const {
        return found[static_cast<std::size_t>(&key - keys.data())];
    }
    // The first header of the name of header, a named one of sections, in
    // view: header itself, or the one that shadows it.
    const ResolvedSection& Searched(const EditorView& view, const ResolvedSection& header) const;

    // The first header of section in view, the view this was resolved
    // from, or nullptr.
    const ResolvedSection* FirstHeader(const EditorView& view, std::string_view section) const;
    // The line a lookup of key in section lands on, or nullptr; the same
    // under a first header that FirstHeader gave.
    const ResolvedKey* Landing(const EditorView& view, std::string_view section,
                               std::string_view key) const;
    const ResolvedKey* Landing(const EditorView& view, const ResolvedSection& header,
                               std::string_view key) const;

    // What the library's lookup of section and key finds in view, for any
    // names: a section name that holds "]" matches a header by a prefix of
    // its line ("[D]x]y" is a header of "D]x" as of "D"), a key name that
    // holds "=" a key line ("a=b=c" holds "a=b"); a header line's own "="
    // makes it a key line of its section. Such names cost a look through
    // the headers of the name before their "]" and the lines of the
    // section; names of neither, a probe of each index. Names that hold a
    // CR or an LF are never asked of it.
    ResolvedAnswer Find(const EditorView& view, const std::string& section,
                        const std::string& key) const;

private:
    // The header a lookup of section lands on, or nullptr.
    const ResolvedSection* HeaderOf(const EditorView& view, const std::string& section) const;
    // The table of header's first keys, or nullptr when it has none.
    const NameIndex* KeyTableOf(const ResolvedSection& header) const;
};

// The name of key, a record of a resolution of view: the bytes before its
// first "=".
std::string_view KeyName(const EditorView& view, const ResolvedKey& key);
// The offset of key's value in view's text, the byte after its first "=".
std::size_t ValueStart(const EditorView& view, const ResolvedKey& key);
// What KwIniFileGetString hands out for a lookup landing on key.
std::string_view KeyValue(const EditorView& view, const ResolvedKey& key);
// The name of a named header, a record of a resolution of view.
std::string_view SectionName(const EditorView& view, const ResolvedSection& header);
// The editor line number of the line after the CR LF at crLf.
inline std::size_t LineAfter(const EditorView& view, TextOffset crLf) {
    return view.LineNumberAt(static_cast<std::size_t>(crLf) + 2);
}

// One pass over the library's lines in text order: a lookup lands on the
// first line of its key name below its section's first header, before the
// next line that begins with "[", which is where the library's search stops.
// Throws std::bad_alloc when memory runs out.
Resolution ResolveFile(const EditorView& view);

}  // namespace kwini

#endif
