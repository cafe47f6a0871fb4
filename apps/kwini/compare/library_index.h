/* SPDX-License-Identifier: MIT */
// The library's answers to many lookups in one text, for the cost of a pass
// over it instead of a search from its start for each: the lookup's own
// rules, applied to the lines its own search finds. The header of a section
// is the first CR LF "[" section "]", which begins a line of the library's
// that begins with "["; the section ends at the next such line; the key line
// is the first CR LF key "=" from the header on before that end.
#ifndef KWINI_COMPARE_LIBRARY_INDEX_H
#define KWINI_COMPARE_LIBRARY_INDEX_H

#include "analysis/editor_view.h"
#include "analysis/lookup_answer.h"

#include <cstddef>
#include <string>
#include <unordered_map>

namespace kwini {

class LibraryIndex {
public:
    // view must outlive the index.
    explicit LibraryIndex(const EditorView& view);

    // What AnswerLookup(view, section, key) finds: whether, and the value.
    // Names that hold a CR or an LF are never asked of it.
    bool Find(const std::string& section, const std::string& key, std::string* value);

private:
    using Names = std::unordered_map<std::string, std::size_t>;

    // Every name that a line starting at offset begins with, up to each
    // byte stop on the line, with offset, unless the name has one already.
    void AddNames(std::size_t begin, char stop, std::size_t offset, Names* names) const;

    const EditorView& view_;
    Names headers_;                                    // name: its first header's CR LF
    std::unordered_map<std::size_t, Names> sections_;  // header: its keys' CR LF
};

}  // namespace kwini

#endif
