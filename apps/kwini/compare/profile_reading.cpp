// SPDX-License-Identifier: MIT
#include "compare/profile_reading.h"

#include "system.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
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
    bool Exact(std::string_view part) const {
        const std::size_t begin = static_cast<std::size_t>(part.data() - bytes.data());
        return std::find(inexact.begin() + begin, inexact.begin() + begin + part.size(), true) ==
               inexact.begin() + begin + part.size();
    }
};

unsigned char At(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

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
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    *point = 0xFFFD;
    if (length == 0 || i + length > file.size()) return 1;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((At(file, i + k) & 0xC0) != 0x80) return 1;
        value = (value << 6) | (At(file, i + k) & 0x3F);
    }
    static const char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 1;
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
        return littleEndian ? At(file, i) | At(file, i + 1) << 8 : At(file, i) << 8 | At(file, i + 1);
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

DecodedText Decode(std::string_view file, const ProfileCodePage& codePage, ProfileEncoding* encoding) {
    DecodedText text;
    // Room for the text at once (no code page makes a character longer than
    // its bytes in the file): a growing copy of a large file would for a
    // moment hold its old and its new room.
    text.bytes.reserve(file.size());
    text.inexact.reserve(file.size());
    text.lineStarts.reserve(1 + static_cast<std::size_t>(std::count(file.begin(), file.end(), '\n') +
                                                         std::count(file.begin(), file.end(), '\r')));
    if (file.substr(0, 3) == "\xEF\xBB\xBF") {
        *encoding = ProfileEncoding::Utf8;
        text.lineStarts.push_back(3);
        DecodeUtf8(file, codePage, &text);
    } else if (file.substr(0, 2) == "\xFF\xFE" || file.substr(0, 2) == "\xFE\xFF") {
        *encoding = file[0] == '\xFF' ? ProfileEncoding::Utf16Le : ProfileEncoding::Utf16Be;
        text.lineStarts.push_back(2);
        DecodeUtf16(file, *encoding == ProfileEncoding::Utf16Le, codePage, &text);
    } else {
        *encoding = ProfileEncoding::Ansi;
        text.lineStarts.push_back(0);
        DecodeAnsi(file, codePage, &text);
    }
    return text;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }


char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The length of the character at text[i]: a trail byte may be any of "[",
// "]" or a letter, and is none of them.
std::size_t CharacterAt(std::string_view text, std::size_t i, const ProfileCodePage& codePage) {
    return codePage.isLeadByte(At(text, i)) && i + 1 < text.size() ? 2 : 1;
}

// name with the letters A to Z of its one-byte characters in upper case:
// the functions' names match when these do.
std::string Folded(std::string_view name, const ProfileCodePage& codePage) {
    std::string folded(name);
    for (std::size_t i = 0, length; i < folded.size(); i += length) {
        length = CharacterAt(folded, i, codePage);
        if (length == 1) folded[i] = Folded(folded[i]);
    }
    return folded;
}

// Past this many entries a section's keys go in a table: looking through
// this many costs less than a table's memory.
constexpr std::size_t kEntriesLookedThrough = 24;

// Notes the first of each name that the functions can find again.
void IndexNames(ProfileReading* reading) {
    const ProfileCodePage& codePage = *reading->codePage;
    reading->names.reserve(reading->sections.size());
    for (std::size_t i = 0; i < reading->sections.size(); ++i) {
        ProfileSection& section = reading->sections[i];
        if (section.exactName) reading->names.emplace(Folded(section.name, codePage), i);
        if (section.entries.size() <= kEntriesLookedThrough) continue;
        section.keys = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        section.keys->reserve(section.entries.size());
        for (std::size_t k = 0; k < section.entries.size(); ++k) {
            if (section.entries[k].exactKey)
                section.keys->emplace(Folded(section.entries[k].key, codePage), k);
        }
    }
}

// True when an entry before entries[k] has a value and entries[k]'s key,
// byte for byte: the functions list that key once.
bool ListedBefore(const std::vector<ProfileEntry>& entries, std::size_t k,
                  std::unordered_set<std::string_view>* listed) {
    if (listed) return !listed->insert(entries[k].key).second;
    for (std::size_t j = 0; j < k; ++j) {
        if (entries[j].hasValue && entries[j].key == entries[k].key) return true;
    }
    return false;
}

// The functions read a line's form in its characters, before they hand it
// out in the code page: a byte that stands for another character (a
// look-alike "=" of a full-width one, a space of an ideographic one) is
// none of "[", "]", "=", ";", a quote or a blank to them. part lies in text.
bool IsSyntax(const DecodedText& text, std::string_view part, std::size_t i, char c) {
    return part[i] == c && !text.inexact[static_cast<std::size_t>(part.data() - text.bytes.data()) + i];
}

bool IsBlankAt(const DecodedText& text, std::string_view part, std::size_t i) {
    return IsBlank(part[i]) && IsSyntax(text, part, i, part[i]);
}

std::string_view Trimmed(const DecodedText& text, std::string_view part) {
    while (!part.empty() && IsBlankAt(text, part, 0)) part.remove_prefix(1);
    while (!part.empty() && IsBlankAt(text, part, part.size() - 1)) part.remove_suffix(1);
    return part;
}

// The offsets of the first and the last character c of part, npos if none.
std::pair<std::size_t, std::size_t> FirstAndLast(const DecodedText& text, std::string_view part,
                                                 char c, const ProfileCodePage& codePage) {
    std::pair<std::size_t, std::size_t> found(std::string_view::npos, std::string_view::npos);
    for (std::size_t i = 0, length; i < part.size(); i += length) {
        length = CharacterAt(part, i, codePage);
        if (length == 1 && IsSyntax(text, part, i, c)) {
            if (found.first == std::string_view::npos) found.first = i;
            found.second = i;
        }
    }
    return found;
}

// Adds the line [begin, end) of text, the line number that begins at offset
// of the file, to reading.
void ReadLine(const DecodedText& text, std::size_t begin, std::size_t end, std::size_t number,
              std::size_t offset, ProfileReading* reading) {
    const ProfileCodePage& codePage = *reading->codePage;
    std::string_view line(text.bytes.data() + begin, end - begin);
    line = Trimmed(text, line.substr(0, line.find('\0')));
    if (line.empty() || IsSyntax(text, line, 0, ';')) return;
    const std::size_t close = FirstAndLast(text, line, ']', codePage).second;
    if (IsSyntax(text, line, 0, '[') && close != std::string_view::npos) {
        const std::string_view name = Trimmed(text, line.substr(1, close - 1));
        reading->sections.push_back({std::string(name), text.Exact(name), offset, number, {}, {}});
        return;
    }
    if (reading->sections.empty()) return;
    ProfileEntry entry;
    entry.offset = offset;
    entry.line = number;
    const std::size_t equals = FirstAndLast(text, line, '=', codePage).first;
    const std::string_view key = Trimmed(text, line.substr(0, equals));
    entry.key = std::string(key);
    entry.exactKey = text.Exact(key);
    if (equals != std::string_view::npos) {
        entry.hasValue = true;
        const std::string_view value = Trimmed(text, line.substr(equals + 1));
        entry.value = std::string(value);
        entry.quoted = value.size() >= 2 && (IsSyntax(text, value, 0, '"') || IsSyntax(text, value, 0, '\'')) &&
                       IsSyntax(text, value, value.size() - 1, value.front());
    }
    reading->sections.back().entries.push_back(std::move(entry));
}

// The lines of text whose first byte after blanks is "[": as many headers
// as there can be, so that the list of sections is sized once.
std::size_t HeaderLinesAtMost(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        count += at < text.size() && text[at] == '[';
        at = text.find_first_of("\r\n", at);
        if (at == std::string::npos) break;
    }
    return count;
}

}  // namespace

ProfileReading ReadAsProfile(std::string_view file, const ProfileCodePage& codePage) {
    ProfileReading reading;
    reading.codePage = &codePage;
    const DecodedText text = Decode(file, codePage, &reading.encoding);
    const std::string& bytes = text.bytes;
    reading.sections.reserve(HeaderLinesAtMost(bytes));
    // breaks: the CRs and LFs before begin, each one a line start's offset.
    for (std::size_t begin = 0, at = 0, number = 1, breaks = 0; at <= bytes.size(); ++at) {
        if (at < bytes.size() && bytes[at] != '\r' && bytes[at] != '\n') continue;
        ReadLine(text, begin, at, number++, text.lineStarts[breaks], &reading);
        const bool crLf = at + 1 < bytes.size() && bytes[at] == '\r' && bytes[at + 1] == '\n';
        at += crLf;
        breaks += 1 + crLf;
        begin = at + 1;
    }
    IndexNames(&reading);
    return reading;
}

const ProfileSection* FindProfileSection(const ProfileReading& reading, std::string_view name) {
    const auto found = reading.names.find(Folded(name, *reading.codePage));
    return found == reading.names.end() ? nullptr : &reading.sections[found->second];
}

const ProfileEntry* FindProfileEntry(const ProfileReading& reading, const ProfileSection& section,
                                     std::string_view key) {
    const std::string folded = Folded(key, *reading.codePage);
    if (section.keys) {
        const auto found = section.keys->find(folded);
        return found == section.keys->end() ? nullptr : &section.entries[found->second];
    }
    for (const ProfileEntry& entry : section.entries) {
        if (entry.exactKey && Folded(entry.key, *reading.codePage) == folded) return &entry;
    }
    return nullptr;
}

std::string ProfileValue(const ProfileEntry& entry) {
    const std::string& value = entry.value;
    return entry.quoted ? value.substr(1, value.size() - 2) : value;
}

std::vector<ProfileAnswer> ProfileAnswers(const ProfileReading& reading) {
    std::vector<ProfileAnswer> answers;
    std::size_t entries = 0;
    for (const ProfileSection& section : reading.sections) entries += section.entries.size();
    answers.reserve(entries);
    // Views of the reading's names, which outlives the sets.
    std::unordered_set<std::string_view> listed;
    listed.reserve(reading.sections.size());
    for (const ProfileSection& header : reading.sections) {
        if (header.name.empty() || !listed.insert(header.name).second) continue;
        const ProfileSection* section = FindProfileSection(reading, header.name);
        if (!section) continue;
        const std::vector<ProfileEntry>& entries = section->entries;
        std::unordered_set<std::string_view> keys;
        std::unordered_set<std::string_view>* listedKeys =
            entries.size() > kEntriesLookedThrough ? &keys : nullptr;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const ProfileEntry& entry = entries[k];
            if (!entry.hasValue || ListedBefore(entries, k, listedKeys)) continue;
            // A key the functions list but cannot find again has no value,
            // nor one whose first line has no "=".
            const ProfileEntry* found = FindProfileEntry(reading, *section, entry.key);
            if (found && found->hasValue) answers.push_back({header.name, entry.key, ProfileValue(*found)});
        }
    }
    return answers;
}

std::vector<ProfileAnswer> AskProfileFunctions(std::string_view bytes, const ProfileReading& reading) {
    std::vector<ProfileAnswer> answers;
    if (!AskSystemProfileFunctions(bytes, &answers)) answers = ProfileAnswers(reading);
    return answers;
}

}  // namespace kwini
