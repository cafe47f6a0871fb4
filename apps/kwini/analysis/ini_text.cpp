#include "analysis/ini_text.h"

#include <algorithm>
#include <cstring>

namespace kwini {

IniText::IniText(const std::string& bytes, const LeadBytes& leadBytes)
    : framed_("\r\n" + bytes + "\r\n"), leadBytes_(leadBytes) {
    searchableEnd_ = std::strlen(framed_.c_str());

    // Every search of the library starts at offset 0, just after a header's
    // CR or at its LF, all on the same character boundaries: one pass from
    // the start gives them all.
    characterStart_.assign(searchableEnd_ + 1, false);
    const char* text = framed_.c_str();
    for (std::size_t at = 0; at < searchableEnd_;) {
        characterStart_[at] = true;
        const bool twoBytes = leadBytes_.any &&
                              leadBytes_.isLead[static_cast<unsigned char>(text[at])] &&
                              text[at + 1] != '\0';
        at += twoBytes ? 2 : 1;
    }

    // The frame's two bytes before and after are not the file's lines.
    const std::size_t fileEnd = framed_.size() - 2;
    for (std::size_t begin = 2, at = 2;; ++at) {
        if (at >= fileEnd) {
            lines_.push_back({begin, fileEnd, LineBreak::EndOfFile});
            break;
        }
        if (framed_[at] == '\r' && at + 1 < fileEnd && framed_[at + 1] == '\n') {
            lines_.push_back({begin, at, LineBreak::CrLf});
            begin = ++at + 1;
        } else if (framed_[at] == '\r' || framed_[at] == '\n') {
            lines_.push_back({begin, at, framed_[at] == '\r' ? LineBreak::LoneCr : LineBreak::LoneLf});
            begin = at + 1;
        }
    }
    // A final line break leaves an empty last line that no editor numbers.
    if (lines_.size() > 1 && lines_.back().begin == lines_.back().end) lines_.pop_back();
}

std::size_t IniText::Find(std::size_t start, const std::string& pattern) const {
    const char* text = framed_.c_str();
    if (!leadBytes_.any) {
        // Every byte is a candidate, as in the library's single-byte search.
        const char* match = std::strstr(text + start, pattern.c_str());
        return match ? static_cast<std::size_t>(match - text) : kNowhere;
    }
    for (std::size_t at = start; text[at] != '\0';) {
        if (std::strncmp(text + at, pattern.c_str(), pattern.size()) == 0) return at;
        const bool twoBytes = leadBytes_.any &&
                              leadBytes_.isLead[static_cast<unsigned char>(text[at])] &&
                              text[at + 1] != '\0';
        at += twoBytes ? 2 : 1;
    }
    return kNowhere;
}

bool IniText::IsLibraryLineStart(std::size_t offset) const {
    return offset >= 2 && offset <= searchableEnd_ && characterStart_[offset - 2] &&
           framed_[offset - 2] == '\r' && framed_[offset - 1] == '\n';
}

std::size_t IniText::LineNumberAt(std::size_t offset) const {
    const auto after = std::upper_bound(
        lines_.begin(), lines_.end(), offset,
        [](std::size_t value, const PhysicalLine& line) { return value < line.begin; });
    return after == lines_.begin() ? 1 : static_cast<std::size_t>(after - lines_.begin());
}

std::string IniText::LineBytes(std::size_t number) const {
    const PhysicalLine& line = lines_[number - 1];
    return framed_.substr(line.begin, line.end - line.begin);
}

}  // namespace kwini
