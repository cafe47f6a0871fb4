/* SPDX-License-Identifier: MIT */
// How the profile functions turn a file's characters into the bytes of the
// process's ANSI code page: they read the file as text and hand out what that text is in the code
// page, so a character that does not survive the round trip comes out as
// another one.
#ifndef KWINI_COMPARE_PROFILE_CODE_PAGE_H
#define KWINI_COMPARE_PROFILE_CODE_PAGE_H

#include <string>
#include <string_view>

namespace kwini {

struct ProfileCodePage {
    // True when byte begins a two-byte character of the code page.
    bool (*isLeadByte)(unsigned char byte);
    // The bytes that one character of the code page (one byte, or a lead
    // byte and the byte after it) becomes on the way through the text.
    // exact: whether those bytes stand for the character the text holds,
    // which a name must for the functions to find it when asked by them.
    std::string (*ansiCharacter)(std::string_view character, bool* exact);
    // A Unicode code point as the code page's bytes: its own, a look-alike,
    // or "?"; exact as above.
    std::string (*codePoint)(char32_t point, bool* exact);
};

// The process's ANSI code page, as the system has it (system.h); where it
// has none (POSIX), code page 1252, as WesternProfileCodePage.
const ProfileCodePage& AnsiProfileCodePage();

// Code page 1252 without asking the system: every byte stands for itself,
// and a code point that 1252 lacks becomes the look-alike that the profile
// functions were measured to hand out for it, or "?".
const ProfileCodePage& WesternProfileCodePage();

}  // namespace kwini

#endif
