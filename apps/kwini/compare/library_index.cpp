// SPDX-License-Identifier: MIT
#include "compare/library_index.h"

#include <algorithm>

namespace kwini {

// Notes the first header of each section name up front, then answers each lookup from hash tables.
// Find builds a section's key table on the first lookup there and keeps it in sections_ for later
// ones. AddNames fills both kinds of table, and the first line to give a name wins.
LibraryIndex::LibraryIndex(const EditorView& view) : view_(view) {
    for (const std::size_t crLf : view.bracketLines()) AddNames(crLf + 3, ']', crLf, &headers_);
}

void LibraryIndex::AddNames(std::size_t begin, char stop, std::size_t offset, Names* names) const {
    const char* text = view_.text();
    // A pattern's bytes after its first are compared as they stand, so any
    // byte stop ends a name, a trail byte too.
    for (std::size_t at = begin; at < view_.searchLength() && text[at] != '\r' && text[at] != '\n';
         ++at) {
        // A line a=b=1 gives both "a" and "a=b". emplace keeps an existing entry, so callers must
        // pass lines in rising order.
        if (text[at] == stop) names->emplace(std::string(text + begin, at - begin), offset);
    }
}

bool LibraryIndex::Find(const std::string& section, const std::string& key, std::string* value) {
    const auto header = headers_.find(section);
    if (header == headers_.end()) return false;
    const std::size_t h = header->second;
    auto keys = sections_.find(h);
    if (keys == sections_.end()) {
        keys = sections_.emplace(h, Names()).first;
        const std::size_t end = view_.BracketLineAfter(h);
        const std::vector<TextOffset>& lines = view_.libraryLines();
        // Starts at the header's own line, so "[s]k=1" also yields the key "[s]k".
        for (auto line = std::lower_bound(lines.begin(), lines.end(), h);
             line != lines.end() && (end == kNotFound || *line < end); ++line)
            AddNames(*line + 2, '=', *line, &keys->second);
    }
    // With the CR LF at 10 and key "ab", the value begins at 10 + 2 + 2 + 1 = 15.
    const auto k = keys->second.find(key);
    if (k == keys->second.end()) return false;
    *value = ReadValue(view_, k->second + 2 + key.size() + 1).value;
    return true;
}

}  // namespace kwini
