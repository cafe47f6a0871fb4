#include "analysis/reading_gaps.h"

#include <cstdio>

namespace kwini {
namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

bool StartsWithByteOrderMark(const IniText& text) {
    return text.framed().compare(2, 3, kByteOrderMark) == 0;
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

bool LooksLikeUtf16(const IniText& text) {
    const std::string& f = text.framed();
    const std::size_t size = f.size() - 4;
    if (size >= 2 && ((f[2] == '\xFF' && f[3] == '\xFE') || (f[2] == '\xFE' && f[3] == '\xFF')))
        return true;
    return size >= 4 && ((f[3] == '\0' && f[5] == '\0') || (f[2] == '\0' && f[4] == '\0'));
}

std::vector<Reason> FileReasons(const IniText& text) {
    std::vector<Reason> reasons;
    if (LooksLikeUtf16(text)) {
        reasons.push_back({"utf16", 0,
                           "the file is UTF-16: its NUL bytes end the library's search at once, "
                           "so nothing in it is ever found; save it in the ANSI code page"});
        return reasons;
    }
    if (StartsWithByteOrderMark(text)) {
        reasons.push_back({"bom", 1,
                           "the file starts with a UTF-8 byte-order mark (EF BB BF): the library "
                           "reads it as ordinary bytes, so line 1 does not begin with \"[\""});
    }
    if (text.searchableEnd() < text.framed().size()) {
        const std::size_t line = text.LineNumberAt(text.searchableEnd());
        reasons.push_back({"nul", line,
                           "a NUL byte on line " + Number(line) +
                               " ends the text the library searches: nothing after it is found"});
    }
    std::size_t crLf = 0, loneLf = 0, loneCr = 0;
    for (const PhysicalLine& line : text.lines()) {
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

Reason HiddenLineStart(const IniText& text, std::size_t number) {
    const PhysicalLine& line = text.lines()[number - 1];
    if (number == 1) {
        if (StartsWithByteOrderMark(text))
            return {"bom", 1,
                    "the file begins with the byte-order mark EF BB BF, which the library reads as "
                    "ordinary bytes before the text of line 1"};
        return {"", number, ""};
    }
    const std::string before = "line " + Number(number - 1);
    if (line.begin > text.searchableEnd())
        return {"nul", number,
                "a NUL byte on line " + Number(text.LineNumberAt(text.searchableEnd())) +
                    " ends the text the library searches, before line " + Number(number)};
    switch (text.lines()[number - 2].lineBreak) {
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
    if (!text.IsLibraryLineStart(line.begin)) {
        const unsigned char lead = static_cast<unsigned char>(text.framed()[line.begin - 3]);
        return {"lead-byte", number,
                before + " ends with " + HexByte(lead) +
                    ", a lead byte of the code page, which takes the CR after it as its second "
                    "byte, so for the library line " + Number(number) + " is part of it"};
    }
    return {"", number, ""};
}

std::string PersonLineBytes(const IniText& text, std::size_t number) {
    std::string bytes = text.LineBytes(number);
    if (number == 1 && bytes.compare(0, 3, kByteOrderMark) == 0) bytes.erase(0, 3);
    return bytes;
}

}  // namespace kwini
