/* SPDX-License-Identifier: MIT */
// A file as the library caches and searches it, beside the lines a person
// sees in an editor; everything kwini explains is measured against both.
// The framing, the search and its double-byte stepping are the library's
// own; this view only numbers lines.
#ifndef KWINI_ANALYSIS_EDITOR_VIEW_H
#define KWINI_ANALYSIS_EDITOR_VIEW_H

#include "analysis/text_offsets.h"
#include "cache/ini_text.h"
#include "platform/platform.h"
#include "scan/substring_search.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kwini {

using kwinifile::kNotFound;

// How a line as a person sees it ends.
enum class LineBreak : std::uint8_t { CrLf, LoneLf, LoneCr, EndOfFile };

// One line as an editor shows it: split at CR LF, a lone LF and a lone CR.
// Made on demand from where the line and the next begin: the view keeps no
// record of it.
struct PhysicalLine {
    TextOffset begin;  // offset in the cached text of its first byte
    TextOffset end;    // offset of its line break (or of the frame's end)
    LineBreak lineBreak;
};

class EditorView;

// The physical lines of a view, in file order, numbered from 0 here (a
// person's line n is [n - 1]). A handle on the view: it lives no longer.
class PhysicalLines {
public:
    class Iterator {
    public:
        using value_type = PhysicalLine;
        using difference_type = std::ptrdiff_t;
        using reference = PhysicalLine;
        using pointer = void;
        using iterator_category = std::input_iterator_tag;

        PhysicalLine operator*() const;
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }
        bool operator!=(const Iterator& other) const { return index_ != other.index_; }

    private:
        friend class PhysicalLines;
        Iterator(const EditorView* view, std::size_t index) : view_(view), index_(index) {}
        const EditorView* view_;
        std::size_t index_;
    };

    std::size_t size() const;
    // index < size().
    PhysicalLine operator[](std::size_t index) const;
    Iterator begin() const { return Iterator(view_, 0); }
    Iterator end() const { return Iterator(view_, size()); }

private:
    friend class EditorView;
    explicit PhysicalLines(const EditorView* view) : view_(view) {}
    const EditorView* view_;
};

class EditorView {
public:
    // bytes: the whole file; leadBytes: the code page to read it under.
    // Throws std::bad_alloc when memory runs out, std::length_error for a
    // file larger than the library holds.
    EditorView(std::string_view bytes, const kwinifile::platform::LeadByteSet& leadBytes);
    // The same of a file already framed, of fileSize bytes, so that a large
    // file is held once. Throws std::bad_alloc when framed is empty.
    EditorView(kwinifile::IniText framed, std::size_t fileSize,
               const kwinifile::platform::LeadByteSet& leadBytes);

    // The cached text, framed by the library: its size bytes, then a NUL.
    const char* text() const { return text_.get(); }
    std::size_t size() const { return size_; }
    // Offset of the first NUL byte of the text: the library's search sees
    // nothing from here on.
    std::size_t searchLength() const { return searchLength_; }
    std::string_view Bytes(std::size_t begin, std::size_t end) const {
        return {text_.get() + begin, end - begin};
    }
    const kwinifile::platform::LeadByteSet& leadBytes() const { return leadBytes_; }

    // The library's search: the first offset in [start, limit) where pattern
    // begins, or kNotFound. start is a character start of the text.
    std::size_t Find(std::size_t start, std::string_view pattern,
                     std::size_t limit = kNotFound) const;

    // The CR LF before every line of the library's, in text order: the ones
    // its search for CR LF finds, which are the ones its patterns can begin at.
    const TextOffsets& libraryLines() const { return libraryLines_; }
    // True when a line of the library's begins at offset.
    bool IsLibraryLineStart(std::size_t offset) const;
    // Where the library's line after the CR LF at crLf ends for its search:
    // at the next line's CR LF, or at the first NUL.
    std::size_t LibraryLineEnd(std::size_t crLf) const;

    // The CR LF before the last line of the library's that begins with "["
    // before offset, or kNotFound; and the first after offset.
    std::size_t BracketLineBefore(std::size_t offset) const;
    std::size_t BracketLineAfter(std::size_t offset) const;
    const TextOffsets& bracketLines() const { return bracketLines_; }
    // The name a line of the library's that begins with "[" gives, the bytes
    // up to its first "]", and whether it gives one at all.
    bool BracketName(std::size_t crLf, std::string* name) const;

    PhysicalLines lines() const { return PhysicalLines(this); }
    // The 1-based number of the physical line holding offset.
    std::size_t LineNumberAt(std::size_t offset) const;
    // The same, for a caller going through the text in order that knows a
    // line at or before offset: a step forward instead of a search.
    std::size_t LineNumberAt(std::size_t offset, std::size_t known) const;
    // The bytes of a physical line without its line break.
    std::string LineBytes(std::size_t number) const;

private:
    friend class PhysicalLines;

    // Where physical line index (0-based) begins, and the line itself.
    TextOffset LineBegin(std::size_t index) const;
    PhysicalLine Line(std::size_t index) const;
    // Notes that a physical line begins at begin, the lines coming in order.
    void AddLineStart(TextOffset begin);

    kwinifile::IniText text_;
    std::size_t size_;
    std::size_t searchLength_;
    kwinifile::platform::LeadByteSet leadBytes_;
    TextOffsets libraryLines_;
    TextOffsets bracketLines_;
    // The physical lines, a few bytes a line: most begin after a CR LF of the
    // library's, which libraryLines_ holds already; the first
    // libraryLineStarts_ of those begin one each (the rest are the frame's
    // last CR LF and a final line break's, after which no line is numbered).
    // Any other line's begin is in otherLineStarts_, and a bit of
    // otherLines_ a line tells which of the two lists holds it, with
    // otherBefore_ counting the others before each word of bits. The bits
    // end with the word of the last other line: a file with no other line
    // keeps none.
    std::size_t lineCount_ = 0;
    std::size_t libraryLineStarts_ = 0;
    std::vector<TextOffset> otherLineStarts_;
    std::vector<std::uint64_t> otherLines_;
    std::vector<TextOffset> otherBefore_;
    // Whether the last line ends with a line break, its end not the file's.
    bool lastLineBroken_ = false;
};

inline std::size_t PhysicalLines::size() const { return view_->lineCount_; }
inline PhysicalLine PhysicalLines::operator[](std::size_t index) const {
    return view_->Line(index);
}
inline PhysicalLine PhysicalLines::Iterator::operator*() const { return view_->Line(index_); }

// The name that line, the bytes of a line of the library's that begins with
// "[", gives: the bytes up to its first "]"; false when it gives none.
bool BracketNameOf(std::string_view line, std::string* name);

// "\r\n" key "=": the lookup's key pattern, for asking its search from
// other starting points than the lookup does.
std::string KeyPattern(std::string_view key);

}  // namespace kwini

#endif
