// SPDX-License-Identifier: MIT
#include "analysis/editor_view.h"

#include "cache/frame_ini_text.h"
#include "cache/load_ini_text.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace kwini {

namespace {

// Upper bounds of the view's three lists, from one count of the line
// breaks: each list is sized once, for a file of many short lines holds
// several times its size in them, and a growing list would for a moment
// hold its old and its new room at once.
struct ListSizes {
    std::size_t crLfs = 0;     // CR LF pairs before the first NUL
    std::size_t brackets = 0;  // of those, the ones "[" follows
    std::size_t lines = 1;     // physical lines of the file
};

ListSizes CountBreaks(const char* text, std::size_t searchLength, std::size_t fileEnd) {
    ListSizes sizes;
    for (std::size_t at = 0; at + 1 < searchLength; ++at) {
        if (text[at] != '\r' || text[at + 1] != '\n') continue;
        ++sizes.crLfs;
        sizes.brackets += text[at + 2] == '[';
    }
    for (std::size_t at = 2; at < fileEnd; ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && (at + 1 >= fileEnd || text[at + 1] != '\n')))
            ++sizes.lines;
    }
    return sizes;
}

// The library holds no larger file, and framing one would cut its size.
std::string_view Holdable(std::string_view bytes) {
    if (bytes.size() > kwinifile::kLargestIniFileSize)
        throw std::length_error("the file is too large for the library to hold");
    return bytes;
}

}  // namespace

EditorView::EditorView(std::string_view bytes, const kwinifile::platform::LeadByteSet& leadBytes)
    : EditorView(kwinifile::FrameIniText(Holdable(bytes)), bytes.size(), leadBytes) {}

EditorView::EditorView(kwinifile::IniText framed, std::size_t fileSize,
                       const kwinifile::platform::LeadByteSet& leadBytes)
    : text_(std::move(framed)), size_(fileSize + kwinifile::kFrameOverhead - 1), leadBytes_(leadBytes) {
    if (!text_) throw std::bad_alloc();
    // The library's searches stop at the first NUL on their own and keep no
    // note of it; a person is told where it is, so it is looked up here.
    searchLength_ = std::strlen(text_.get());
    const ListSizes sizes = CountBreaks(text_.get(), searchLength_, size_ - 2);
    libraryLines_.reserve(sizes.crLfs);
    bracketLines_.reserve(sizes.brackets);
    lines_.reserve(sizes.lines);

    // Each search for CR LF starts just after the last one found, at a
    // character start, so the chain steps over the characters as every
    // search of the lookup does.
    for (std::size_t at = Find(0, "\r\n"); at != kNotFound; at = Find(at + 2, "\r\n"))
        libraryLines_.push_back(static_cast<TextOffset>(at));
    // From at + 1 as the lookup searches for the end of a section.
    for (std::size_t at = Find(0, "\r\n["); at != kNotFound; at = Find(at + 1, "\r\n["))
        bracketLines_.push_back(static_cast<TextOffset>(at));

    // The frame's two bytes before and after are not the file's lines.
    const char* text = text_.get();
    const TextOffset fileEnd = static_cast<TextOffset>(size_ - 2);
    for (TextOffset begin = 2, at = 2;; ++at) {
        if (at >= fileEnd) {
            lines_.push_back({begin, fileEnd, LineBreak::EndOfFile});
            break;
        }
        if (text[at] == '\r' && at + 1 < fileEnd && text[at + 1] == '\n') {
            lines_.push_back({begin, at, LineBreak::CrLf});
            begin = ++at + 1;
        } else if (text[at] == '\r' || text[at] == '\n') {
            lines_.push_back({begin, at, text[at] == '\r' ? LineBreak::LoneCr : LineBreak::LoneLf});
            begin = at + 1;
        }
    }
    // A final line break leaves an empty last line that no editor numbers.
    if (lines_.size() > 1 && lines_.back().begin == lines_.back().end) lines_.pop_back();
}

std::size_t EditorView::Find(std::size_t start, std::string_view pattern,
                             std::size_t limit) const {
    if (start > searchLength_) return kNotFound;
    return kwinifile::FindInText(text_.get(), searchLength_, start, limit, pattern, leadBytes_);
}

bool EditorView::IsLibraryLineStart(std::size_t offset) const {
    return offset >= 2 && offset - 2 <= 0xFFFFFFFFu &&
           std::binary_search(libraryLines_.begin(), libraryLines_.end(),
                              static_cast<TextOffset>(offset - 2));
}

std::size_t EditorView::LibraryLineEnd(std::size_t crLf) const {
    const auto next = std::upper_bound(libraryLines_.begin(), libraryLines_.end(), crLf,
                                       [](std::size_t value, TextOffset at) { return value < at; });
    return next == libraryLines_.end() ? searchLength_ : *next;
}

std::size_t EditorView::BracketLineBefore(std::size_t offset) const {
    const auto at = std::lower_bound(bracketLines_.begin(), bracketLines_.end(), offset,
                                     [](TextOffset line, std::size_t value) { return line < value; });
    return at == bracketLines_.begin() ? kNotFound : *(at - 1);
}

std::size_t EditorView::BracketLineAfter(std::size_t offset) const {
    const auto at = std::upper_bound(bracketLines_.begin(), bracketLines_.end(), offset,
                                     [](std::size_t value, TextOffset line) { return value < line; });
    return at == bracketLines_.end() ? kNotFound : *at;
}

bool EditorView::BracketName(std::size_t crLf, std::string* name) const {
    return BracketNameOf(Bytes(crLf + 2, LibraryLineEnd(crLf)), name);
}

bool BracketNameOf(std::string_view line, std::string* name) {
    const std::size_t close = line.find(']');
    if (close == std::string_view::npos) return false;
    *name = std::string(line.substr(1, close - 1));
    return true;
}

std::size_t EditorView::LineNumberAt(std::size_t offset) const {
    const auto after = std::upper_bound(
        lines_.begin(), lines_.end(), offset,
        [](std::size_t value, const PhysicalLine& line) { return value < line.begin; });
    return after == lines_.begin() ? 1 : static_cast<std::size_t>(after - lines_.begin());
}

std::size_t EditorView::LineNumberAt(std::size_t offset, std::size_t known) const {
    std::size_t number = known;
    while (number < lines_.size() && lines_[number].begin <= offset) ++number;
    return number;
}

std::string EditorView::LineBytes(std::size_t number) const {
    const PhysicalLine& line = lines_[number - 1];
    return std::string(Bytes(line.begin, line.end));
}

std::string KeyPattern(std::string_view key) { return "\r\n" + std::string(key) + "="; }

}  // namespace kwini
