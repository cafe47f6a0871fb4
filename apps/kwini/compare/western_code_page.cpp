// SPDX-License-Identifier: MIT
#include "compare/profile_code_page.h"

#include "compare/western_look_alikes.h"
#include "system.h"

namespace kwini {
namespace {

// 0x80 to 0x9F of code page 1252; the five bytes it leaves undefined stand
// for the C1 control of the same number, as the profile functions read them.
const char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool NoLeadByte(unsigned char) { return false; }

std::string Itself(std::string_view character, bool* exact) {
    *exact = true;
    return std::string(character);
}

std::string WesternCodePoint(char32_t point, bool* exact) {
    *exact = true;
    if (point < 0x80 || (point >= 0xA0 && point <= 0xFF))
        return std::string(1, static_cast<char>(point));
    for (unsigned i = 0; i < 32; ++i) {
        if (kHighControls[i] == point) return std::string(1, static_cast<char>(0x80 + i));
    }
    *exact = false;
    if (point >= 0x10000) return kSupplementaryLookAlike;
    const LookAlike* lookAlike = FindWesternLookAlike(point);
    return lookAlike ? std::string(1, static_cast<char>(lookAlike->byte)) : "?";
}

}  // namespace

const ProfileCodePage& WesternProfileCodePage() {
    static const ProfileCodePage kWestern = {NoLeadByte, Itself, WesternCodePoint};
    return kWestern;
}

const ProfileCodePage& AnsiProfileCodePage() {
    const ProfileCodePage* system = SystemProfileCodePage();
    return system != nullptr ? *system : WesternProfileCodePage();
}

}  // namespace kwini
