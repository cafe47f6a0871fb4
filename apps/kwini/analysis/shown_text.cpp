// SPDX-License-Identifier: MIT
#include "analysis/shown_text.h"

#include <cstdio>

namespace kwini {

std::string Shown(std::string_view bytes) {
    std::string shown;
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\t') shown += "\\t";
        else if (c == '\n') shown += "\\n";
        else if (c == '\r') shown += "\\r";
        else if (byte < 0x20 || byte == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            shown += hex;
        } else shown += c;
    }
    return shown;
}

std::string QuotedShown(std::string_view bytes) { return "\"" + Shown(bytes) + "\""; }

std::string HeaderShown(std::string_view section) { return "[" + Shown(section) + "]"; }

std::string Line(std::size_t number) { return "line " + std::to_string(number); }

std::string KeyNameShown(std::string_view name) {
    const bool blankEnd = !name.empty() && (name.front() == ' ' || name.front() == '\t' ||
                                            name.back() == ' ' || name.back() == '\t');
    return blankEnd ? QuotedShown(name) : Shown(name);
}

}  // namespace kwini
