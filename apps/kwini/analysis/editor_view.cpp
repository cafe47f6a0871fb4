// SPDX-License-Identifier: MIT
#include "analysis/editor_view.h"

#include "cache/frame_ini_text.h"
#include "cache/load_ini_text.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace kwini {

namespace {

// Upper bounds of the view's lists, from one count of the line breaks: each
// list is sized once, for a file of many short lines holds several times
// its size in them, and a growing list would for a moment hold its old and
// its new room at once.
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
    : text_(std::move(framed)), size_(fileSize + kwinifile::kFrameOverhead - 1),
      leadBytes_(leadBytes) {
    if (!text_) throw std::bad_alloc();
    // The library's searches stop at the first NUL on their own and keep no
    // note of it; a person is told where it is, so it is looked up here.
    searchLength_ = std::strlen(text_.get());
    const ListSizes sizes = CountBreaks(text_.get(), searchLength_, size_ - 2);
    libraryLines_.Reserve(sizes.crLfs, size_);
    bracketLines_.Reserve(sizes.brackets, size_);

    // Each search for CR LF starts just after the last one found, at a
    // character start, so the chain steps over the characters as every
    // search of the lookup does.
    for (std::size_t at = Find(0, "\r\n"); at != kNotFound; at = Find(at + 2, "\r\n"))
        libraryLines_.Add(static_cast<TextOffset>(at));
    libraryLines_.Finish();
    // From at + 1 as the lookup searches for the end of a section.
    for (std::size_t at = Find(0, "\r\n["); at != kNotFound; at = Find(at + 1, "\r\n["))
        bracketLines_.Add(static_cast<TextOffset>(at));
    bracketLines_.Finish();

    // Every CR LF of the library's but the frame's last two begins a line;
    // the lines that follow none are the others, at most all the rest.
    const std::size_t shared = std::min(libraryLines_.size(), sizes.lines);
    otherLineStarts_.reserve(sizes.lines - shared + 2);

    // The frame's two bytes before and after are not the file's lines.
    const char* text = text_.get();
    const TextOffset fileEnd = static_cast<TextOffset>(size_ - 2);
    TextOffset begin = 2;
    for (TextOffset at = 2; at < fileEnd; ++at) {
        if (text[at] == '\r' && at + 1 < fileEnd && text[at + 1] == '\n') {
            AddLineStart(begin);
            begin = ++at + 1;
        } else if (text[at] == '\r' || text[at] == '\n') {
            AddLineStart(begin);
            begin = at + 1;
        }
    }
    // A final line break leaves an empty last line that no editor numbers.
    lastLineBroken_ = lineCount_ > 0 && begin == fileEnd;
    if (!lastLineBroken_) AddLineStart(begin);
}

void EditorView::AddLineStart(TextOffset begin) {
    const std::size_t index = lineCount_++;
    // The library's CR LFs come in the lines' order, so the next one that
    // begins a line is the only one this line can follow.
    if (libraryLineStarts_ < libraryLines_.size() &&
        libraryLines_[libraryLineStarts_] + std::size_t{2} == begin) {
        ++libraryLineStarts_;
        return;
    }
    // The bits reach as far as the last other line: a file of none keeps
    // none, and every line after the last word is the library's.
    const std::size_t word = index / 64;
    if (otherLines_.size() <= word) {
        otherLines_.resize(word + 1, 0);
        otherBefore_.resize(word + 1, static_cast<TextOffset>(otherLineStarts_.size()));
    }
    otherLines_[word] |= std::uint64_t{1} << (index % 64);
    otherLineStarts_.push_back(begin);
}

TextOffset EditorView::LineBegin(std::size_t index) const {
    if (index / 64 >= otherLines_.size()) return libraryLines_[index - otherLineStarts_.size()] + 2;
    const std::uint64_t word = otherLines_[index / 64];
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    const std::size_t others = otherBefore_[index / 64] + std::bitset<64>(word & (bit - 1)).count();
    return (word & bit) != 0 ? otherLineStarts_[others] : libraryLines_[index - others] + 2;
}

PhysicalLine EditorView::Line(std::size_t index) const {
    const TextOffset begin = LineBegin(index);
    const TextOffset fileEnd = static_cast<TextOffset>(size_ - 2);
    if (index + 1 == lineCount_ && !lastLineBroken_) return {begin, fileEnd, LineBreak::EndOfFile};
    // The next line begins just after this one's line break.
    const TextOffset next = index + 1 < lineCount_ ? LineBegin(index + 1) : fileEnd;
    const char* text = text_.get();
    if (text[next - 1] == '\n' && next >= begin + 2 && text[next - 2] == '\r')
        return {begin, next - 2, LineBreak::CrLf};
    return {begin, next - 1, text[next - 1] == '\r' ? LineBreak::LoneCr : LineBreak::LoneLf};
}

std::size_t EditorView::Find(std::size_t start, std::string_view pattern, std::size_t limit) const {
    if (start > searchLength_) return kNotFound;
    return kwinifile::FindInText(text_.get(), searchLength_, start, limit, pattern, leadBytes_);
}

bool EditorView::IsLibraryLineStart(std::size_t offset) const {
    if (offset < 2) return false;
    const std::size_t upTo = libraryLines_.CountUpTo(offset - 2);
    return upTo > 0 && libraryLines_[upTo - 1] == offset - 2;
}

std::size_t EditorView::LibraryLineEnd(std::size_t crLf) const {
    const std::size_t next = libraryLines_.CountUpTo(crLf);
    return next == libraryLines_.size() ? searchLength_ : libraryLines_[next];
}

std::size_t EditorView::BracketLineBefore(std::size_t offset) const {
    const std::size_t before = offset == 0 ? 0 : bracketLines_.CountUpTo(offset - 1);
    return before == 0 ? kNotFound : bracketLines_[before - 1];
}

std::size_t EditorView::BracketLineAfter(std::size_t offset) const {
    const std::size_t after = bracketLines_.CountUpTo(offset);
    return after == bracketLines_.size() ? kNotFound : bracketLines_[after];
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
    // The lines that begin at or before offset, from each of the two lists.
    if (offset < 2) return 1;
    const std::size_t fromLibrary =
        std::min(libraryLines_.CountUpTo(offset - 2), libraryLineStarts_);
    const std::size_t others = static_cast<std::size_t>(
        std::upper_bound(otherLineStarts_.begin(), otherLineStarts_.end(), offset,
                         [](std::size_t value, TextOffset at) { return value < at; }) -
        otherLineStarts_.begin());
    return std::max<std::size_t>(fromLibrary + others, 1);
}

std::size_t EditorView::LineNumberAt(std::size_t offset, std::size_t known) const {
    std::size_t number = known;
    while (number < lineCount_ && LineBegin(number) <= offset) ++number;
    return number;
}

std::string EditorView::LineBytes(std::size_t number) const {
    const PhysicalLine line = Line(number - 1);
    return std::string(Bytes(line.begin, line.end));
}

std::string KeyPattern(std::string_view key) { return "\r\n" + std::string(key) + "="; }

}  // namespace kwini
