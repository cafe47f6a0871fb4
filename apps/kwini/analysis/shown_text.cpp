// SPDX-License-Identifier: MIT
#include "analysis/shown_text.h"

#include <cstdio>
#include <cstring>

namespace kwini {

namespace {

// Hands put(data, size) the pieces of bytes as Shown gives them, in order:
// runs of bytes that stand as they are, and escapes.
template <typename Put>
void EachShownPiece(std::string_view bytes, Put put) {
    // Start of the bytes not yet handed to put. Those from here up to i need no escape, so they go
    // out as one piece.
    std::size_t run = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        // Bytes of 0x80 and above pass unchanged, so a multi-byte character stays whole.
        if (byte >= 0x20 && byte != 0x7F) continue;
        // Empty when two control bytes stand side by side. For "a", a tab and "b" the pieces are
        // "a", "\t" and "b".
        put(bytes.data() + run, i - run);
        run = i + 1;
        // The longest escape, such as \x1B, takes four characters and a NUL.
        char escape[8];
        if (byte == '\t' || byte == '\n' || byte == '\r')
            std::snprintf(escape, sizeof escape, "\\%c",
                          byte == '\t'   ? 't'
                          : byte == '\n' ? 'n'
                                         : 'r');
        else
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
        // A NUL in bytes is written out as \x00, so strlen measures the whole escape.
        put(escape, std::strlen(escape));
    }
    // The tail after the last control byte, or all of bytes when there is none.
    put(bytes.data() + run, bytes.size() - run);
}

}  // namespace

std::string Shown(std::string_view bytes) {
    std::string shown;
    EachShownPiece(bytes,
                   [&shown](const char* data, std::size_t size) { shown.append(data, size); });
    return shown;
}

void PutShown(std::string_view bytes, std::FILE* out) {
    EachShownPiece(bytes,
                   [out](const char* data, std::size_t size) { std::fwrite(data, 1, size, out); });
}

std::string QuotedShown(std::string_view bytes) { return "\"" + Shown(bytes) + "\""; }

std::string HeaderShown(std::string_view section) { return "[" + Shown(section) + "]"; }

std::string Line(std::size_t number) { return "line " + std::to_string(number); }

std::string KeyNameShown(std::string_view name) {
    // The test for empty comes first, since front and back need at least one byte. An empty name
    // is shown without quotes.
    const bool blankEnd = !name.empty() && (name.front() == ' ' || name.front() == '\t' ||
                                            name.back() == ' ' || name.back() == '\t');
    return blankEnd ? QuotedShown(name) : Shown(name);
}

}  // namespace kwini
