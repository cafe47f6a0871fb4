/* SPDX-License-Identifier: MIT */
// A file's text as the profile functions read it, in the ANSI code page: a
// byte-order mark makes the file UTF-8, UTF-16 LE or UTF-16 BE text; without
// one the file is text of the code page, whose invalid characters come out
// as its default character. Most files are their own text: then the text is
// the file's bytes (after a UTF-8 mark, when they are ASCII), and no copy of
// them is made.
#ifndef KWINI_COMPARE_PROFILE_TEXT_H
#define KWINI_COMPARE_PROFILE_TEXT_H

#include "compare/profile_code_page.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kwini {

enum class ProfileEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

class ProfileText {
public:
    ProfileText() = default;
    // The text of file, the whole file's bytes, under codePage. file must
    // outlive the text, which may be its bytes.
    ProfileText(std::string_view file, const ProfileCodePage& codePage);

    ProfileEncoding encoding() const { return encoding_; }
    // Whether the text differs from the file's bytes (UTF-16, UTF-8 beyond
    // ASCII, or a character the code page hands out otherwise).
    bool converted() const { return converted_; }
    // For a text that is not converted, the bytes of the file before it: a
    // UTF-8 mark, or none. The file's offsets are the text's and these.
    std::size_t mark() const { return mark_; }
    std::string_view bytes() const { return converted_ ? std::string_view(text_) : file_; }
    // Whether the byte at i stands for the character the file holds there.
    bool Exact(std::size_t i) const { return !converted_ || !inexact_[i]; }
    bool Exact(std::string_view part) const;

    // For a converted text, the offset in the file of the text's start and of
    // what follows each CR and LF of the text, in order; else nothing (the
    // offsets are the text's own).
    const std::vector<std::uint32_t>& breakStarts() const { return breakStarts_; }
    // Lets go of breakStarts, once they are read.
    void ForgetBreakStarts() { std::vector<std::uint32_t>().swap(breakStarts_); }

private:
    std::string_view file_;
    ProfileEncoding encoding_ = ProfileEncoding::Ansi;
    bool converted_ = false;
    std::size_t mark_ = 0;
    std::string text_;
    std::vector<bool> inexact_;
    // 32 bits: the library holds no larger file, and kwini reads none.
    std::vector<std::uint32_t> breakStarts_;
};

}  // namespace kwini

#endif
