// SPDX-License-Identifier: MIT
#include "compare/profile_reading.h"

#include "system.h"

#include <algorithm>

namespace kwini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

char Folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The length of the character at text[i]: a trail byte may be any of "[",
// "]" or a letter, and is none of them.
std::size_t CharacterAt(std::string_view text, std::size_t i, const ProfileCodePage& codePage) {
    return codePage.isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The bytes of a name, one by one from the first, as names match: the
// letters A to Z of its one-byte characters in upper case.
class FoldedBytes {
public:
    FoldedBytes(std::string_view name, const ProfileCodePage& codePage)
        : name_(name), codePage_(codePage) {}
    char operator[](std::size_t i) {
        if (i == trail_) return name_[i];
        if (CharacterAt(name_, i, codePage_) == 1) return Folded(name_[i]);
        trail_ = i + 1;
        return name_[i];
    }

private:
    std::string_view name_;
    const ProfileCodePage& codePage_;
    std::size_t trail_ = std::string_view::npos;
};

std::uint32_t FoldedHash(std::string_view name, const ProfileCodePage& codePage) {
    ByteHash hash;
    FoldedBytes folded(name, codePage);
    for (std::size_t i = 0; i < name.size(); ++i) hash.Add(folded[i]);
    return hash.value();
}

bool SameFolded(std::string_view a, std::string_view b, const ProfileCodePage& codePage) {
    if (a.size() != b.size()) return false;
    FoldedBytes foldedA(a, codePage), foldedB(b, codePage);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldedA[i] != foldedB[i]) return false;
    }
    return true;
}

std::uint32_t BytesHash(std::string_view bytes) {
    ByteHash hash;
    for (const char c : bytes) hash.Add(c);
    return hash.value();
}

// The functions read a line's form in its characters, before they hand it
// out in the code page: a byte that stands for another character (a
// look-alike "=" of a full-width one, a space of an ideographic one) is
// none of "[", "]", "=", ";", a quote or a blank to them. part lies in the
// text.
bool IsSyntax(const ProfileText& text, std::string_view part, std::size_t i, char c) {
    return part[i] == c && text.Exact(part.data() + i);
}

bool IsBlankAt(const ProfileText& text, std::string_view part, std::size_t i) {
    return IsBlank(part[i]) && IsSyntax(text, part, i, part[i]);
}

std::string_view Trimmed(const ProfileText& text, std::string_view part) {
    while (!part.empty() && IsBlankAt(text, part, 0)) part.remove_prefix(1);
    while (!part.empty() && IsBlankAt(text, part, part.size() - 1)) part.remove_suffix(1);
    return part;
}

// The offsets in line of its last "]" and its first "=", npos if none.
std::pair<std::size_t, std::size_t> CloseAndEquals(const ProfileText& text, std::string_view line,
                                                   const ProfileCodePage& codePage) {
    std::pair<std::size_t, std::size_t> found(std::string_view::npos, std::string_view::npos);
    for (std::size_t i = 0, length; i < line.size(); i += length) {
        length = CharacterAt(line, i, codePage);
        if (length != 1) continue;
        if (IsSyntax(text, line, i, ']')) found.first = i;
        if (found.second == std::string_view::npos && IsSyntax(text, line, i, '='))
            found.second = i;
    }
    return found;
}

// What a line of the text is to the functions.
struct LineForm {
    enum Kind { Skipped, Header, KeyLine } kind = Skipped;
    std::string_view name;  // a header's name or a key line's key
    bool hasValue = false;
    std::string_view value;
    bool quoted = false;
};

// The form of the line of text that begins at offset at of the file.
LineForm FormAt(const ProfileText& text, const ProfileCodePage& codePage, std::uint32_t at) {
    const std::string_view line = Trimmed(text, text.LineAt(at));
    LineForm form;
    if (line.empty() || IsSyntax(text, line, 0, ';')) return form;
    const auto [close, equals] = CloseAndEquals(text, line, codePage);
    if (IsSyntax(text, line, 0, '[') && close != std::string_view::npos) {
        form.kind = LineForm::Header;
        form.name = Trimmed(text, line.substr(1, close - 1));
        return form;
    }
    form.kind = LineForm::KeyLine;
    form.name = Trimmed(text, line.substr(0, equals));
    if (equals != std::string_view::npos) {
        form.hasValue = true;
        form.value = Trimmed(text, line.substr(equals + 1));
        const std::string_view value = form.value;
        form.quoted = value.size() >= 2 &&
                      (IsSyntax(text, value, 0, '"') || IsSyntax(text, value, 0, '\'')) &&
                      IsSyntax(text, value, value.size() - 1, value.front());
    }
    return form;
}

LineForm FormAt(const ProfileReading& reading, std::uint32_t at) {
    return FormAt(reading.text, *reading.codePage, at);
}

std::string_view HeaderName(const ProfileReading& reading, std::size_t index) {
    return FormAt(reading, reading.headers[index]).name;
}

std::string_view KeyOf(const ProfileReading& reading, std::size_t k) {
    return FormAt(reading, reading.keyLines[k]).name;
}

// Past this many entries a section's keys go in a table: looking through
// this many costs less than a table's memory.
constexpr std::size_t kEntriesLookedThrough = 24;

// Reads every line of file, noting where its headers and key lines begin.
void ReadLines(std::string_view file, ProfileReading* reading) {
    reading->text.Read(file, *reading->codePage, [reading](std::uint32_t start) {
        const LineForm::Kind kind = FormAt(*reading, start).kind;
        if (kind == LineForm::Header) reading->headers.push_back(start);
        if (kind == LineForm::KeyLine && !reading->headers.empty())
            reading->keyLines.push_back(start);
    });
    // The lists grew by doubling; what they hold is all they keep.
    reading->headers.shrink_to_fit();
    reading->keyLines.shrink_to_fit();
}

// Notes the first of each name that the functions can find again.
void IndexNames(ProfileReading* reading) {
    const ProfileCodePage& codePage = *reading->codePage;
    const std::size_t count = reading->headers.size();
    reading->names = FlatIndex(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ProfileSection section = ProfileSectionAt(*reading, i);
        if (section.exactName) {
            reading->names.Insert(FoldedHash(section.name, codePage), static_cast<std::uint32_t>(i),
                                  [&](std::size_t j) {
                                      return SameFolded(HeaderName(*reading, j), section.name,
                                                        codePage);
                                  });
        }
        const std::size_t entries = section.endEntry - section.firstEntry;
        if (entries <= kEntriesLookedThrough) continue;
        FlatIndex keys(entries);
        for (std::size_t k = section.firstEntry; k < section.endEntry; ++k) {
            const ProfileEntry entry = ProfileEntryAt(*reading, k);
            if (!entry.exactKey) continue;
            keys.Insert(
                FoldedHash(entry.key, codePage), static_cast<std::uint32_t>(k),
                [&](std::size_t j) { return SameFolded(KeyOf(*reading, j), entry.key, codePage); });
        }
        reading->keyTables.push_back({static_cast<std::uint32_t>(i), std::move(keys)});
    }
}

// The table of a section's keys, nullptr for a section of few.
const FlatIndex* KeyTableOf(const ProfileReading& reading, const ProfileSection& section) {
    const auto table = std::lower_bound(
        reading.keyTables.begin(), reading.keyTables.end(), section.index,
        [](const ProfileReading::KeyTable& t, std::size_t index) { return t.header < index; });
    return table != reading.keyTables.end() && table->header == section.index ? &table->keys
                                                                              : nullptr;
}

// Hands out the answers of a section's key lines, first to last: each key
// with a value once, byte for byte, with the value of the first line of its
// name without letter case, if that line has a value; a key the functions
// list but cannot find again has none. name: the section's as listed.
void SectionAnswers(const ProfileReading& reading, const ProfileSection& section,
                    std::string_view name, const ProfileAnswerSink& answer) {
    const ProfileCodePage& codePage = *reading.codePage;
    const std::size_t count = section.endEntry - section.firstEntry;
    if (count > kEntriesLookedThrough) {
        const FlatIndex& firsts = *KeyTableOf(reading, section);
        // The keys listed so far, byte for byte, but for the first line of
        // each key without letter case, which firsts holds.
        FlatIndex others(count - firsts.size());
        for (std::size_t k = section.firstEntry; k < section.endEntry; ++k) {
            const LineForm form = FormAt(reading, reading.keyLines[k]);
            if (!form.hasValue) continue;
            const std::size_t first = firsts.Find(
                FoldedHash(form.name, codePage),
                [&](std::size_t j) { return SameFolded(KeyOf(reading, j), form.name, codePage); });
            const std::uint32_t hash = BytesHash(form.name);
            const auto same = [&](std::size_t j) { return KeyOf(reading, j) == form.name; };
            const bool firstListed = first != FlatIndex::kNone && first < k &&
                                     FormAt(reading, reading.keyLines[first]).hasValue &&
                                     same(first);
            if (firstListed || others.Find(hash, same) != FlatIndex::kNone) continue;
            if (first != k) others.Insert(hash, static_cast<std::uint32_t>(k), same);
            if (first == FlatIndex::kNone) continue;
            const ProfileEntry found = ProfileEntryAt(reading, first);
            if (found.hasValue) answer({name, form.name, ProfileValue(found)});
        }
        return;
    }
    // A few lines: each read once, and looked through.
    ProfileEntry entries[kEntriesLookedThrough];
    for (std::size_t k = 0; k < count; ++k)
        entries[k] = ProfileEntryAt(reading, section.firstEntry + k);
    for (std::size_t k = 0; k < count; ++k) {
        const ProfileEntry& entry = entries[k];
        const auto listedBefore = [&] {
            for (std::size_t j = 0; j < k; ++j) {
                if (entries[j].hasValue && entries[j].key == entry.key) return true;
            }
            return false;
        };
        if (!entry.hasValue || listedBefore()) continue;
        for (std::size_t j = 0; j < count; ++j) {
            const ProfileEntry& first = entries[j];
            if (!first.exactKey || !SameFolded(first.key, entry.key, codePage)) continue;
            if (first.hasValue) answer({name, entry.key, ProfileValue(first)});
            break;
        }
    }
}

}  // namespace

ProfileReading ReadAsProfile(std::string_view file, const ProfileCodePage& codePage) {
    ProfileReading reading;
    reading.codePage = &codePage;
    ReadLines(file, &reading);
    reading.encoding = reading.text.encoding();
    IndexNames(&reading);
    return reading;
}

ProfileSection ProfileSectionAt(const ProfileReading& reading, std::size_t index) {
    ProfileSection section;
    const std::uint32_t at = reading.headers[index];
    section.index = index;
    section.name = FormAt(reading, at).name;
    section.exactName = reading.text.Exact(section.name);
    section.offset = at;
    section.line = reading.text.NumberAt(at);
    const std::vector<std::uint32_t>& keyLines = reading.keyLines;
    section.firstEntry = static_cast<std::size_t>(
        std::lower_bound(keyLines.begin(), keyLines.end(), at) - keyLines.begin());
    section.endEntry = index + 1 == reading.headers.size()
                           ? keyLines.size()
                           : static_cast<std::size_t>(
                                 std::lower_bound(keyLines.begin() + section.firstEntry,
                                                  keyLines.end(), reading.headers[index + 1]) -
                                 keyLines.begin());
    return section;
}

ProfileEntry ProfileEntryAt(const ProfileReading& reading, std::size_t k) {
    const std::uint32_t at = reading.keyLines[k];
    const LineForm form = FormAt(reading, at);
    ProfileEntry entry;
    entry.key = form.name;
    entry.exactKey = reading.text.Exact(form.name);
    entry.hasValue = form.hasValue;
    entry.value = form.value;
    entry.quoted = form.quoted;
    entry.offset = at;
    entry.line = reading.text.NumberAt(at);
    return entry;
}

std::optional<ProfileSection> FindProfileSection(const ProfileReading& reading,
                                                 std::string_view name) {
    const ProfileCodePage& codePage = *reading.codePage;
    const std::size_t found = reading.names.Find(FoldedHash(name, codePage), [&](std::size_t i) {
        return SameFolded(HeaderName(reading, i), name, codePage);
    });
    if (found == FlatIndex::kNone) return std::nullopt;
    return ProfileSectionAt(reading, found);
}

std::optional<ProfileEntry> FindProfileEntry(const ProfileReading& reading,
                                             const ProfileSection& section, std::string_view key) {
    const ProfileCodePage& codePage = *reading.codePage;
    if (const FlatIndex* table = KeyTableOf(reading, section)) {
        const std::size_t found = table->Find(FoldedHash(key, codePage), [&](std::size_t k) {
            return SameFolded(KeyOf(reading, k), key, codePage);
        });
        if (found == FlatIndex::kNone) return std::nullopt;
        return ProfileEntryAt(reading, found);
    }
    for (std::size_t k = section.firstEntry; k < section.endEntry; ++k) {
        const ProfileEntry entry = ProfileEntryAt(reading, k);
        if (entry.exactKey && SameFolded(entry.key, key, codePage)) return entry;
    }
    return std::nullopt;
}

std::string_view ProfileValue(const ProfileEntry& entry) {
    const std::string_view value = entry.value;
    return entry.quoted ? value.substr(1, value.size() - 2) : value;
}

void ProfileAnswers(const ProfileReading& reading, const ProfileAnswerSink& answer) {
    const ProfileCodePage& codePage = *reading.codePage;
    // The names listed so far, byte for byte, but for the first header of
    // each name without letter case, which reading.names holds.
    FlatIndex others(reading.headers.size() - reading.names.size());
    for (std::size_t i = 0; i < reading.headers.size(); ++i) {
        const std::string_view name = HeaderName(reading, i);
        if (name.empty()) continue;
        const std::size_t first = reading.names.Find(
            FoldedHash(name, codePage),
            [&](std::size_t j) { return SameFolded(HeaderName(reading, j), name, codePage); });
        const std::uint32_t hash = BytesHash(name);
        const auto same = [&](std::size_t j) { return HeaderName(reading, j) == name; };
        const bool firstListed = first != FlatIndex::kNone && first < i && same(first);
        if (firstListed || others.Find(hash, same) != FlatIndex::kNone) continue;
        if (first != i) others.Insert(hash, static_cast<std::uint32_t>(i), same);
        if (first != FlatIndex::kNone)
            SectionAnswers(reading, ProfileSectionAt(reading, first), name, answer);
    }
}

void AskProfileFunctions(std::string_view bytes, const ProfileReading& reading,
                         const ProfileAnswerSink& answer) {
    if (!AskSystemProfileFunctions(bytes, answer)) ProfileAnswers(reading, answer);
}

}  // namespace kwini
