// SPDX-License-Identifier: MIT
#include "analysis/reading_gaps.h"

#include <algorithm>
#include <cstdio>

namespace kwini {
namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The file's first bytes, the frame's CR LF left out.
std::string_view FileStart(const EditorView& view, std::size_t count) {
    return view.Bytes(2, std::min(view.size() - 2, 2 + count));
}

bool StartsWithUtf16ByteOrderMark(const EditorView& view) {
    const std::string_view start = FileStart(view, 2);
    return start == "\xFF\xFE" || start == "\xFE\xFF";
}

// A byte-order mark the library reads as ordinary bytes before line 1:
// UTF-8's, or UTF-16's in a file whose NUL bytes say it is no UTF-16.
struct ByteOrderMark {
    std::string hex;       // "EF BB BF"; empty when the file starts with none
    std::size_t size = 0;  // its bytes
};

ByteOrderMark MarkBeforeLineOne(const EditorView& view) {
    if (FileStart(view, 3) == kByteOrderMark) return {"EF BB BF", 3};
    if (StartsWithUtf16ByteOrderMark(view) && !LooksLikeUtf16(view))
        return {FileStart(view, 1) == "\xFF" ? "FF FE" : "FE FF", 2};
    return {};
}

std::string Number(std::size_t n) { return std::to_string(n); }

std::string HexByte(unsigned char byte) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", byte);
    return hex;
}

}  // namespace

std::string Shown(const std::string& bytes) {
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

bool LooksLikeUtf16(const EditorView& view) {
    const std::string_view f = FileStart(view, 6);
    if (StartsWithUtf16ByteOrderMark(view)) return f.find('\0', 2) < 4;
    return f.size() >= 4 && ((f[1] == '\0' && f[3] == '\0') || (f[0] == '\0' && f[2] == '\0'));
}

std::vector<Reason> FileReasons(const EditorView& view) {
    std::vector<Reason> reasons;
    if (LooksLikeUtf16(view)) {
        reasons.push_back({"utf16", 0,
                           "the file is UTF-16: its NUL bytes end the library's search at once, "
                           "so nothing in it is ever found; save it in the ANSI code page"});
        return reasons;
    }
    const std::string mark = MarkBeforeLineOne(view).hex;
    if (mark == "EF BB BF") {
        reasons.push_back({"bom", 1,
                           "the file starts with a UTF-8 byte-order mark (EF BB BF): the library "
                           "reads it as ordinary bytes, so line 1 does not begin with \"[\""});
    } else if (!mark.empty()) {
        reasons.push_back({"bom", 1,
                           "the file starts with " + mark + ", a UTF-16 byte-order mark, but "
                           "holds no UTF-16 text: the library reads the two bytes as ordinary "
                           "ones, so line 1 does not begin with \"[\""});
    }
    if (view.searchLength() < view.size()) {
        const std::size_t line = view.LineNumberAt(view.searchLength());
        reasons.push_back({"nul", line,
                           "a NUL byte on line " + Number(line) +
                               " ends the text the library searches: nothing after it is found"});
    }
    std::size_t crLf = 0, loneLf = 0, loneCr = 0;
    for (const PhysicalLine& line : view.lines()) {
        crLf += line.lineBreak == LineBreak::CrLf;
        loneLf += line.lineBreak == LineBreak::LoneLf;
        loneCr += line.lineBreak == LineBreak::LoneCr;
    }
    if (crLf == 0 && loneLf > 0) {
        reasons.push_back({"lf-line-ends", 0,
                           "the file has LF-only line ends: the library ends lines only at CR LF, "
                           "so it sees one long line and no key after the first line"});
    }
    if (crLf == 0 && loneCr > 0) {
        reasons.push_back({"cr-line-ends", 0,
                           "the file has CR-only line ends: the library ends lines only at CR LF, "
                           "so it sees one long line and no key after the first line"});
    }
    return reasons;
}

Reason HiddenLineStart(const EditorView& view, std::size_t number) {
    const PhysicalLine& line = view.lines()[number - 1];
    if (number == 1) {
        const std::string mark = MarkBeforeLineOne(view).hex;
        if (!mark.empty())
            return {"bom", 1,
                    "the file begins with the byte-order mark " + mark + ", which the library "
                    "reads as ordinary bytes before the text of line 1"};
        return {"", number, ""};
    }
    const std::string before = "line " + Number(number - 1);
    if (line.begin > view.searchLength())
        return {"nul", number,
                "a NUL byte on line " + Number(view.LineNumberAt(view.searchLength())) +
                    " ends the text the library searches, before line " + Number(number)};
    switch (view.lines()[number - 2].lineBreak) {
        case LineBreak::LoneLf:
            return {"lone-lf", number,
                    before + " ends with a lone LF, not CR LF, so for the library line " +
                        Number(number) + " is part of it"};
        case LineBreak::LoneCr:
            return {"lone-cr", number,
                    before + " ends with a lone CR, not CR LF, so for the library line " +
                        Number(number) + " is part of it"};
        default:
            break;
    }
    if (!view.IsLibraryLineStart(line.begin)) {
        const unsigned char lead = static_cast<unsigned char>(view.text()[line.begin - 3]);
        return {"lead-byte", number,
                before + " ends with " + HexByte(lead) +
                    ", a lead byte of the code page, which takes the CR after it as its second "
                    "byte, so for the library line " + Number(number) + " is part of it"};
    }
    return {"", number, ""};
}

std::string PersonLineBytes(const EditorView& view, std::size_t number) {
    std::string bytes = view.LineBytes(number);
    if (number == 1) bytes.erase(0, MarkBeforeLineOne(view).size);
    return bytes;
}

}  // namespace kwini
