// SPDX-License-Identifier: MIT
#include "report/json_text.h"

#include "analysis/fix_hint.h"
#include "system.h"

#include <cstring>

namespace kwini {
namespace {

// The length of the well-formed UTF-8 sequence at bytes[i], 0 when none
// starts there (no overlong forms, surrogates or code points past U+10FFFF).
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF, so they get
    // 0, as does a continuation byte standing alone.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    // A sequence cut off by the end counts as malformed; this also keeps the reads below inside
    // bytes.
    if (length == 0 || i + length > bytes.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return 0;
    }
    const unsigned char second = static_cast<unsigned char>(bytes[i + 1]);
    // The second byte settles what the lead leaves open: E0 80 and F0 80 begin overlong forms, ED
    // A0 a surrogate, F4 90 a code point past U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0, length; i < bytes.size(); i += length) {
        // A length of 0 must return here, or the loop would never advance.
        if ((length = Utf8SequenceAt(bytes, i)) == 0) return false;
    }
    return true;
}

// bytes that are no UTF-8, as the readable UTF-8 text of the header comment.
std::string TextOf(const std::string& bytes) {
    std::string text;
    if (AnsiToUtf8(bytes, &text)) return text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceAt(bytes, i);
        text += length ? bytes.substr(i, length) : "\xEF\xBF\xBD";
        // Only one byte is skipped after a failure, so E2 82 41 gives two U+FFFD and then A.
        i += length ? length : 1;
    }
    return text;
}

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // char may be signed; without the cast a byte such as E9 could give a negative index.
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// Hands put(data, size) the pieces of utf8 as a JSON string's inside, in
// order: runs of bytes that stand as they are, and escapes.
template <typename Put>
void EachQuotedPiece(std::string_view utf8, Put put) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool control = byte < 0x20 || byte == 0x7F;
        // Bytes from 0x80 up stay in the run, so multibyte characters pass through whole.
        if (!control && c != '"' && c != '\\') continue;
        put(utf8.data() + run, i - run);
        run = i + 1;
        char escaped[8];
        if (control)
            std::snprintf(escaped, sizeof escaped, "\\u%04X", byte);
        else
            std::snprintf(escaped, sizeof escaped, "\\%c", c);
        put(escaped, std::strlen(escaped));
    }
    // The rest after the last escape, or the whole text when nothing was escaped.
    put(utf8.data() + run, utf8.size() - run);
}

}  // namespace

std::string Quoted(const std::string& utf8) {
    std::string json = "\"";
    EachQuotedPiece(utf8, [&json](const char* data, std::size_t size) { json.append(data, size); });
    return json + "\"";
}

std::string Field(const char* name, std::string_view view) {
    const std::string field = std::string("\"") + name + "\":";
    if (IsUtf8(view)) return field + Quoted(std::string(view));
    const std::string bytes(view);
    return field + Quoted(TextOf(bytes)) + ",\"" + name + "_bytes\":\"" + Hex(bytes) + "\"";
}

void PutField(const char* name, std::string_view bytes, std::FILE* out) {
    // Text that is no UTF-8 is built whole in memory, since it needs both the readable form and
    // the hexadecimal one.
    if (!IsUtf8(bytes)) {
        std::fputs(Field(name, bytes).c_str(), out);
        return;
    }
    std::fprintf(out, "\"%s\":\"", name);
    EachQuotedPiece(bytes,
                    [out](const char* data, std::size_t size) { std::fwrite(data, 1, size, out); });
    std::fputc('"', out);
}

std::string LineOrNull(std::size_t line) { return line == 0 ? "null" : std::to_string(line); }

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string FindingObject(const Reason& r, const std::string& file) {
    const std::string fix = LintFix(r, file);
    // An empty fix means no command mends the finding, and the field is then left out rather than
    // written empty.
    return "{\"code\":" + Quoted(r.code) + ",\"line\":" + LineOrNull(r.line) + "," +
           Field("message", r.message) + (fix.empty() ? "" : "," + Field("fix", fix)) + "}";
}

// fields goes in as it stands: it must be finished JSON members, joined by commas and not empty,
// or the object would end in a stray comma.
void PrintObject(const std::string& file, const std::string& fields, std::FILE* out) {
    const std::string json = "{\"schema\":1," + Field("file", file) + "," + fields + "}\n";
    std::fputs(json.c_str(), out);
}

}  // namespace kwini
