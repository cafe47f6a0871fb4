// SPDX-License-Identifier: MIT
#include "system.h"

namespace kwini {

// Returns a word of harmless characters as it is and puts any other, the empty word included, in
// single quotes.
std::string ShellWord(const std::string& word) {
    bool plain = !word.empty();
    for (const char c : word) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '.' || c == '/' || c == '-' || c == '+' || c == ',' ||
                          c == ':' || c == '@' || c == '%' || c == '=';
        plain = plain && safe;
    }
    if (plain) return word;
    std::string quoted = "'";
    // No escape works inside single quotes, so each quote closes them, adds \' and reopens: it's
    // becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace kwini
