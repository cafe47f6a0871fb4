// SPDX-License-Identifier: MIT
#include "compare/profile_text.h"

#include <algorithm>
#include <functional>

namespace kwini {
namespace {

// The file's text in the code page, with the offset in the file of each
// line start: after every CR and LF of the text, and of the text's start.
struct DecodedText {
    std::string bytes;
    // 32 bits: the library holds no larger file, and kwini reads none.
    std::vector<std::uint32_t> lineStarts;
    std::vector<bool> inexact;  // the byte stands for another character

    // A byte of the text, from the file's bytes up to offset next.
    void Add(char byte, bool exact, std::size_t next) {
        bytes += byte;
        inexact.push_back(!exact);
        if (byte == '\r' || byte == '\n') lineStarts.push_back(static_cast<std::uint32_t>(next));
    }
    void Add(char byte, std::size_t next) { Add(byte, true, next); }
    void Add(const std::string& character, bool exact, std::size_t next) {
        for (const char c : character) Add(c, exact, next);
    }
    // A code point of UTF-8 or UTF-16 text.
    void Add(char32_t point, const ProfileCodePage& codePage, std::size_t next) {
        if (point < 0x80) return Add(static_cast<char>(point), next);
        bool exact = false;
        const std::string character = codePage.codePoint(point, &exact);
        Add(character, exact, next);
    }
};

unsigned char At(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

void DecodeAnsi(std::string_view file, const ProfileCodePage& codePage, DecodedText* text) {
    for (std::size_t i = 0; i < file.size();) {
        const unsigned char byte = At(file, i);
        if (byte < 0x80) {
            text->Add(static_cast<char>(byte), ++i);
            continue;
        }
        const std::size_t length = codePage.isLeadByte(byte) && i + 1 < file.size() ? 2 : 1;
        bool exact = false;
        const std::string character = codePage.ansiCharacter(file.substr(i, length), &exact);
        i += length;
        text->Add(character, exact, i);
    }
}

// The length of the UTF-8 sequence at i and its code point; 1 and U+FFFD
// for a byte that begins none.
std::size_t Utf8At(std::string_view file, std::size_t i, char32_t* point) {
    const unsigned char lead = At(file, i);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    *point = 0xFFFD;
    if (length == 0 || i + length > file.size()) return 1;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((At(file, i + k) & 0xC0) != 0x80) return 1;
        value = (value << 6) | (At(file, i + k) & 0x3F);
    }
    static const char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 1;
    *point = value;
    return length;
}

void DecodeUtf8(std::string_view file, const ProfileCodePage& codePage, DecodedText* text) {
    for (std::size_t i = 3, length; i < file.size(); i += length) {
        char32_t point;
        length = Utf8At(file, i, &point);
        text->Add(point, codePage, i + length);
    }
}

void DecodeUtf16(std::string_view file, bool littleEndian, const ProfileCodePage& codePage,
                 DecodedText* text) {
    const auto unit = [&](std::size_t i) -> char32_t {
        return littleEndian ? At(file, i) | At(file, i + 1) << 8
                            : At(file, i) << 8 | At(file, i + 1);
    };
    for (std::size_t i = 2; i + 1 < file.size();) {
        char32_t point = unit(i);
        std::size_t length = 2;
        if (point >= 0xD800 && point <= 0xDBFF && i + 3 < file.size() && unit(i + 2) >= 0xDC00 &&
            unit(i + 2) <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            length = 4;
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = 0xFFFD;
        }
        text->Add(point, codePage, i + length);
        i += length;
    }
}

DecodedText Decode(std::string_view file, const ProfileCodePage& codePage,
                   ProfileEncoding encoding) {
    DecodedText text;
    // Room for the text at once (no code page makes a character longer than
    // its bytes in the file): a growing copy of a large file would for a
    // moment hold its old and its new room.
    text.bytes.reserve(file.size());
    text.inexact.reserve(file.size());
    text.lineStarts.reserve(1 +
                            static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n') +
                                                     std::count(file.begin(), file.end(), '\r')));
    if (encoding == ProfileEncoding::Utf8) {
        text.lineStarts.push_back(3);
        DecodeUtf8(file, codePage, &text);
    } else if (encoding == ProfileEncoding::Ansi) {
        text.lineStarts.push_back(0);
        DecodeAnsi(file, codePage, &text);
    } else {
        text.lineStarts.push_back(2);
        DecodeUtf16(file, encoding == ProfileEncoding::Utf16Le, codePage, &text);
    }
    return text;
}

ProfileEncoding EncodingOf(std::string_view file) {
    if (file.substr(0, 3) == "\xEF\xBB\xBF") return ProfileEncoding::Utf8;
    if (file.substr(0, 2) == "\xFF\xFE") return ProfileEncoding::Utf16Le;
    if (file.substr(0, 2) == "\xFE\xFF") return ProfileEncoding::Utf16Be;
    return ProfileEncoding::Ansi;
}

// Whether file, without a byte-order mark, is its own text: every character
// of the code page comes through as the same bytes, standing for itself.
bool IsOwnText(std::string_view file, const ProfileCodePage& codePage) {
    for (std::size_t i = 0; i < file.size();) {
        const unsigned char byte = At(file, i);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = codePage.isLeadByte(byte) && i + 1 < file.size() ? 2 : 1;
        bool exact = false;
        if (codePage.ansiCharacter(file.substr(i, length), &exact) != file.substr(i, length) ||
            !exact)
            return false;
        i += length;
    }
    return true;
}

// Whether UTF-8 text after its mark is its own text: ASCII alone.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// Calls line with the offset of each line start of file from begin on:
// begin, and after each CR LF, lone CR and lone LF.
void ForEachLineStart(std::string_view file, std::size_t begin,
                      const std::function<void(std::uint32_t)>& line) {
    for (std::size_t at = begin;; ++at) {
        if (at < file.size() && !IsBreak(file[at])) continue;
        line(static_cast<std::uint32_t>(begin));
        if (at == file.size()) return;
        at += at + 1 < file.size() && file[at] == '\r' && file[at + 1] == '\n';
        begin = at + 1;
    }
}

// Whether the line of text at begin, which begins at offset start of the
// file, is the file's bytes there up to their break, each byte exact.
bool IsOwnLine(std::string_view file, std::size_t start, const DecodedText& text, std::size_t begin,
               std::size_t length) {
    const std::size_t end = start + length;
    return end <= file.size() && (end == file.size() || IsBreak(file[end])) &&
           std::string_view(text.bytes).substr(begin, length) == file.substr(start, length) &&
           std::find(text.inexact.begin() + static_cast<std::ptrdiff_t>(begin),
                     text.inexact.begin() + static_cast<std::ptrdiff_t>(begin + length),
                     true) == text.inexact.begin() + static_cast<std::ptrdiff_t>(begin + length);
}

}  // namespace

void ProfileText::Read(std::string_view file, const ProfileCodePage& codePage,
                       const std::function<void(std::uint32_t)>& line) {
    file_ = file;
    encoding_ = EncodingOf(file);
    if (encoding_ == ProfileEncoding::Ansi && IsOwnText(file, codePage))
        return ForEachLineStart(file, 0, line);
    if (encoding_ == ProfileEncoding::Utf8 && IsAscii(file.substr(3)))
        return ForEachLineStart(file, 3, line);
    // The whole text for a moment, of which only the lines that differ stay.
    const DecodedText text = Decode(file, codePage, encoding_);
    // UTF-16 lines are never the file's bytes, and are numbered as the
    // text's own.
    const bool utf16 =
        encoding_ == ProfileEncoding::Utf16Le || encoding_ == ProfileEncoding::Utf16Be;
    const std::string& bytes = text.bytes;
    // breaks: the CRs and LFs before begin, each one a line start's offset.
    for (std::size_t begin = 0, at = 0, number = 1, breaks = 0; at <= bytes.size(); ++at) {
        if (at < bytes.size() && !IsBreak(bytes[at])) continue;
        const std::uint32_t start = text.lineStarts[breaks];
        if (utf16 || !IsOwnLine(file, start, text, begin, at - begin)) {
            const std::size_t end = std::min(bytes.find('\0', begin), at);
            lines_.push_back({start, static_cast<std::uint32_t>(converted_.size()),
                              static_cast<std::uint32_t>(number)});
            converted_.append(bytes, begin, end - begin);
            converted_ += '\n';
            inexact_.insert(inexact_.end(),
                            text.inexact.begin() + static_cast<std::ptrdiff_t>(begin),
                            text.inexact.begin() + static_cast<std::ptrdiff_t>(end));
            inexact_.push_back(false);
        }
        line(start);
        const bool crLf = at + 1 < bytes.size() && bytes[at] == '\r' && bytes[at + 1] == '\n';
        at += crLf;
        breaks += 1 + crLf;
        begin = at + 1;
        ++number;
    }
}

const ProfileText::ConvertedLine* ProfileText::ConvertedAt(std::uint32_t at) const {
    const auto found = std::lower_bound(
        lines_.begin(), lines_.end(), at,
        [](const ConvertedLine& l, std::uint32_t offset) { return l.file < offset; });
    return found != lines_.end() && found->file == at ? &*found : nullptr;
}

std::string_view ProfileText::LineAt(std::uint32_t at) const {
    const ConvertedLine* converted = ConvertedAt(at);
    const std::string_view bytes = converted ? std::string_view(converted_) : file_;
    const std::size_t begin = converted ? converted->text : at;
    std::size_t end = begin;
    while (end < bytes.size() && !IsBreak(bytes[end]) && bytes[end] != '\0') ++end;
    return bytes.substr(begin, end - begin);
}

std::size_t ProfileText::NumberAt(std::uint32_t at) const {
    const ConvertedLine* converted = ConvertedAt(at);
    return converted ? converted->number : 0;
}

bool ProfileText::InConverted(const char* p) const {
    const std::less_equal<const char*> notAfter;
    return !converted_.empty() && notAfter(converted_.data(), p) &&
           std::less<const char*>()(p, converted_.data() + converted_.size());
}

bool ProfileText::Exact(const char* p) const {
    return !InConverted(p) || !inexact_[static_cast<std::size_t>(p - converted_.data())];
}

bool ProfileText::Exact(std::string_view part) const {
    if (part.empty() || !InConverted(part.data())) return true;
    const auto begin = inexact_.begin() + (part.data() - converted_.data());
    return std::find(begin, begin + static_cast<std::ptrdiff_t>(part.size()), true) ==
           begin + static_cast<std::ptrdiff_t>(part.size());
}

}  // namespace kwini
