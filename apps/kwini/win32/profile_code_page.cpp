// SPDX-License-Identifier: MIT
// The code page's own conversions, with the flags the profile functions'
// reading shows: none, so an invalid sequence becomes the code page's
// default character and a missing one its look-alike.
#include "system.h"

#include <windows.h>

#include <algorithm>

namespace kwini {
namespace {

bool IsAnsiLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != FALSE; }

int ToWide(std::string_view bytes, wchar_t* wide, int room) {
    return MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide, room);
}

// exact when the bytes read back as the same characters.
std::string FromWide(const wchar_t* wide, int count, bool* exact) {
    char bytes[16];
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, count, bytes, sizeof bytes, nullptr, nullptr);
    *exact = false;
    if (size <= 0) return "?";
    const std::string ansi(bytes, static_cast<std::size_t>(size));
    wchar_t back[16];
    *exact = ToWide(ansi, back, 16) == count && std::equal(wide, wide + count, back);
    return ansi;
}

std::string AnsiCharacter(std::string_view character, bool* exact) {
    wchar_t wide[4];
    const int count = ToWide(character, wide, 4);
    *exact = false;
    return count > 0 ? FromWide(wide, count, exact) : "?";
}

std::string AnsiCodePoint(char32_t point, bool* exact) {
    wchar_t wide[2];
    int count = 1;
    if (point >= 0x10000) {
        wide[0] = static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
        wide[1] = static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        count = 2;
    } else {
        wide[0] = static_cast<wchar_t>(point);
    }
    return FromWide(wide, count, exact);
}

}  // namespace

const ProfileCodePage* SystemProfileCodePage() {
    static const ProfileCodePage kAnsi = {IsAnsiLeadByte, AnsiCharacter, AnsiCodePoint};
    return &kAnsi;
}

}  // namespace kwini
