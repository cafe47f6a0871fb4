// A file's bytes as the library searches them, beside the lines a person sees
// in an editor; everything kwini explains is measured against both.
#ifndef KWINI_ANALYSIS_INI_TEXT_H
#define KWINI_ANALYSIS_INI_TEXT_H

#include <cstddef>
#include <string>
#include <vector>

namespace kwini {

// Which bytes begin a two-byte character in the code page of the analysis.
struct LeadBytes {
    bool any = false;
    bool isLead[256] = {};
};

constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);

// How a line as a person sees it ends.
enum class LineBreak { CrLf, LoneLf, LoneCr, EndOfFile };

// One line as an editor shows it: split at CR LF, a lone LF and a lone CR.
struct PhysicalLine {
    std::size_t begin;  // offset in the framed text of its first byte
    std::size_t end;    // offset of its line break (or of the frame's end)
    LineBreak lineBreak;
};

class IniText {
public:
    // bytes: the whole file; leadBytes: the code page to read it under.
    IniText(const std::string& bytes, const LeadBytes& leadBytes);

    // The file between a CR LF before and a CR LF after, as the library
    // caches it; c_str() ends it with the NUL the library adds.
    const std::string& framed() const { return framed_; }
    // Offset of the first NUL byte of the framed text: the library's search
    // sees nothing from here on.
    std::size_t searchableEnd() const { return searchableEnd_; }
    const LeadBytes& leadBytes() const { return leadBytes_; }

    // The first offset at or after start where pattern occurs, stepping over
    // two-byte characters from start exactly as the library does, or kNowhere.
    std::size_t Find(std::size_t start, const std::string& pattern) const;

    // True when a line of the library's begins at offset: a CR LF at a
    // character start, before the first NUL, ends just before it.
    bool IsLibraryLineStart(std::size_t offset) const;

    const std::vector<PhysicalLine>& lines() const { return lines_; }
    // The 1-based number of the physical line holding offset.
    std::size_t LineNumberAt(std::size_t offset) const;
    // The bytes of a physical line without its line break.
    std::string LineBytes(std::size_t number) const;

private:
    std::string framed_;
    std::size_t searchableEnd_;
    LeadBytes leadBytes_;
    std::vector<bool> characterStart_;  // up to searchableEnd_, counted from 0
    std::vector<PhysicalLine> lines_;
};

}  // namespace kwini

#endif
