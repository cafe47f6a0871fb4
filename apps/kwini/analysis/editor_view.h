/* SPDX-License-Identifier: MIT */
// A file as the library caches and searches it, beside the lines a person
// sees in an editor; everything kwini explains is measured against both.
// The framing, the search and its double-byte stepping are the library's
// own; this view only numbers lines.
#ifndef KWINI_ANALYSIS_EDITOR_VIEW_H
#define KWINI_ANALYSIS_EDITOR_VIEW_H

#include "cache/ini_text.h"
#include "platform/platform.h"
#include "scan/substring_search.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kwini {

using kwinifile::kNotFound;

// How a line as a person sees it ends.
enum class LineBreak : std::uint8_t { CrLf, LoneLf, LoneCr, EndOfFile };

// An offset in the cached text: the library holds no text of 4 GiB, and a
// file of many short lines keeps one or two of these a line.
using TextOffset = std::uint32_t;

// One line as an editor shows it: split at CR LF, a lone LF and a lone CR.
struct PhysicalLine {
    TextOffset begin;  // offset in the cached text of its first byte
    TextOffset end;    // offset of its line break (or of the frame's end)
    LineBreak lineBreak;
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
    const std::vector<TextOffset>& libraryLines() const { return libraryLines_; }
    // True when a line of the library's begins at offset.
    bool IsLibraryLineStart(std::size_t offset) const;
    // Where the library's line after the CR LF at crLf ends for its search:
    // at the next line's CR LF, or at the first NUL.
    std::size_t LibraryLineEnd(std::size_t crLf) const;

    // The CR LF before the last line of the library's that begins with "["
    // before offset, or kNotFound; and the first after offset.
    std::size_t BracketLineBefore(std::size_t offset) const;
    std::size_t BracketLineAfter(std::size_t offset) const;
    const std::vector<TextOffset>& bracketLines() const { return bracketLines_; }
    // The name a line of the library's that begins with "[" gives, the bytes
    // up to its first "]", and whether it gives one at all.
    bool BracketName(std::size_t crLf, std::string* name) const;

    const std::vector<PhysicalLine>& lines() const { return lines_; }
    // The 1-based number of the physical line holding offset.
    std::size_t LineNumberAt(std::size_t offset) const;
    // The same, for a caller going through the text in order that knows a
    // line at or before offset: a step forward instead of a search.
    std::size_t LineNumberAt(std::size_t offset, std::size_t known) const;
    // The bytes of a physical line without its line break.
    std::string LineBytes(std::size_t number) const;

private:
    kwinifile::IniText text_;
    std::size_t size_;
    std::size_t searchLength_;
    kwinifile::platform::LeadByteSet leadBytes_;
    std::vector<TextOffset> libraryLines_;
    std::vector<TextOffset> bracketLines_;
    std::vector<PhysicalLine> lines_;
};

// The name that line, the bytes of a line of the library's that begins with
// "[", gives: the bytes up to its first "]"; false when it gives none.
bool BracketNameOf(std::string_view line, std::string* name);

// "\r\n" key "=": the lookup's key pattern, for asking its search from
// other starting points than the lookup does.
std::string KeyPattern(std::string_view key);

}  // namespace kwini

#endif
