// SPDX-License-Identifier: MIT
#include "system.h"

namespace kwini {

// Inside double quotes cmd.exe takes every byte but "%" as it stands, and a
// Windows file name holds no quote; a name with "%" is rare enough to be
// left to the user.
std::string ShellWord(const std::string& word) {
    bool plain = !word.empty();
    for (const char c : word) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '.' || c == '\\' || c == '/' || c == '-' || c == '+' ||
                          c == ':' || c == '@' || c == '~' || static_cast<unsigned char>(c) >= 0x80;
        plain = plain && safe;
    }
    return plain ? word : "\"" + word + "\"";
}

}  // namespace kwini
