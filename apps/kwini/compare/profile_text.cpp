// SPDX-License-Identifier: MIT
#include "compare/profile_text.h"

#include <algorithm>
#include <utility>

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

}  // namespace

ProfileText::ProfileText(std::string_view file, const ProfileCodePage& codePage)
    : file_(file), encoding_(EncodingOf(file)) {
    if (encoding_ == ProfileEncoding::Ansi && IsOwnText(file, codePage)) return;
    if (encoding_ == ProfileEncoding::Utf8 && IsAscii(file.substr(3))) {
        file_ = file.substr(3);
        mark_ = 3;
        return;
    }
    converted_ = true;
    DecodedText text = Decode(file, codePage, encoding_);
    text_ = std::move(text.bytes);
    inexact_ = std::move(text.inexact);
    breakStarts_ = std::move(text.lineStarts);
}

bool ProfileText::Exact(std::string_view part) const {
    if (!converted_) return true;
    const std::size_t begin = static_cast<std::size_t>(part.data() - text_.data());
    return std::find(inexact_.begin() + begin, inexact_.begin() + begin + part.size(), true) ==
           inexact_.begin() + begin + part.size();
}

}  // namespace kwini
