/* SPDX-License-Identifier: MIT */
// A file's text as the profile functions read it, in the ANSI code page: a
// byte-order mark makes the file UTF-8, UTF-16 LE or UTF-16 BE text; without
// one the file is text of the code page, whose invalid characters come out
// as its default character. Most lines of most files are their own text:
// those are read from the file's bytes, and only the lines whose text
// differs are kept converted.
#ifndef KWINI_COMPARE_PROFILE_TEXT_H
#define KWINI_COMPARE_PROFILE_TEXT_H

#include "compare/profile_code_page.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kwini {

enum class ProfileEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

class ProfileText {
public:
    // Reads file, the whole file's bytes, under codePage, and calls line
    // with the offset in the file at which each line of the text begins, in
    // order; LineAt answers for it from then on. file must outlive the
    // text, whose lines may be its bytes.
    void Read(std::string_view file, const ProfileCodePage& codePage,
              const std::function<void(std::uint32_t)>& line);

    ProfileEncoding encoding() const { return encoding_; }
    // The text of the line that begins at offset at of the file (one that
    // Read named), up to its break or its first NUL, where a line's text
    // ends.
    std::string_view LineAt(std::uint32_t at) const;
    // The line's 1-based number among the text's lines when its text is
    // converted, else 0 (the file's own lines, which the library's view
    // numbers as well).
    std::size_t NumberAt(std::uint32_t at) const;
    // Whether the byte at p, or each byte of part, of a line LineAt gave
    // stands for the character the file holds there.
    bool Exact(const char* p) const;
    bool Exact(std::string_view part) const;

private:
    struct ConvertedLine {
        std::uint32_t file;    // where it begins in the file
        std::uint32_t text;    // and in converted_
        std::uint32_t number;  // among the text's lines
    };
    const ConvertedLine* ConvertedAt(std::uint32_t at) const;
    bool InConverted(const char* p) const;

    std::string_view file_;
    ProfileEncoding encoding_ = ProfileEncoding::Ansi;
    // The text of each line that is not the file's bytes, up to its first
    // NUL, each followed by a LF.
    std::string converted_;
    std::vector<bool> inexact_;  // of converted_: the byte stands for another character
    // 32 bits: the library holds no larger file, and kwini reads none.
    std::vector<ConvertedLine> lines_;  // in file order
};

}  // namespace kwini

#endif
