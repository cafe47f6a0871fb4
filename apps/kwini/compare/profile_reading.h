/* SPDX-License-Identifier: MIT */
// A file as the Windows profile functions read it, by the rules their
// answers show when they are asked as black boxes:
// - the file is text as profile_text.h tells;
// - a line ends at CR LF, a lone LF or a lone CR, and its text at its
//   first NUL;
// - blanks (space, tab, vertical tab, form feed) around a line, a section
//   name, a key and a value do not count; empty lines and lines beginning
//   with ";" are skipped;
// - "[" with a "]" further on is a header, naming the section with the text
//   up to the last "]"; any other line is a key line, its key the text up
//   to the first "=" (a line without "=" is a key without a value);
// - lines before the first header belong to no section; a section without
//   a name is never listed;
// - names match without regard to the letter case of A to Z only; the first
//   header of a name and the first key line of a name count, even when
//   that line has no "=" and so no value;
// - a value in a pair of matching quotes (" or ') loses them;
// - a name is compared as text, so one whose characters the code page
//   lacks (handed out as "?" or a look-alike) is found by no name;
// - a line's form is read in its characters: a look-alike of "=", "[",
//   "]", ";", a quote or a blank is none of them.
#ifndef KWINI_COMPARE_PROFILE_READING_H
#define KWINI_COMPARE_PROFILE_READING_H

#include "compare/flat_index.h"
#include "compare/profile_code_page.h"
#include "compare/profile_text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace kwini {

// A header line as the functions read it. The views are of the reading's
// text: the file's bytes, or a line the reading holds converted.
struct ProfileSection {
    std::size_t index = 0;       // among the reading's headers, in file order
    std::string_view name;       // without blanks around it
    bool exactName = true;       // its bytes stand for its characters
    std::size_t offset = 0;      // of its header line in the file
    std::size_t line = 0;        // as ProfileText::NumberAt
    std::size_t firstEntry = 0;  // its key lines, among the reading's
    std::size_t endEntry = 0;
};

// A key line below a header, as the functions read it.
struct ProfileEntry {
    std::string_view key;    // without blanks around it
    bool exactKey = true;    // its bytes stand for its characters
    bool hasValue = false;   // the line holds "="
    std::string_view value;  // without blanks around it, quotes kept
    bool quoted = false;     // value stands in a pair of matching quotes
    std::size_t offset = 0;  // of its line in the file
    std::size_t line = 0;    // as ProfileText::NumberAt
};

// The file as the functions read it, a few bytes a line beside the text:
// where each header line and each key line begins, every name and value
// read again from the text when asked.
struct ProfileReading {
    const ProfileCodePage* codePage = nullptr;  // the one it was read under
    ProfileEncoding encoding = ProfileEncoding::Ansi;
    ProfileText text;
    std::vector<std::uint32_t> headers;   // offsets in the file, in file order
    std::vector<std::uint32_t> keyLines;  // the same, of lines below a header
    FlatIndex names;                      // the first header of each name without letter case
    // A section of many key lines: the first of each key without letter
    // case. Fewer are looked through; a file of a million sections of one
    // key each then needs no table a section.
    struct KeyTable {
        std::uint32_t header;
        FlatIndex keys;
    };
    std::vector<KeyTable> keyTables;  // in the order of their headers
};

// Reads file, the whole file's bytes, under codePage. file must outlive the
// reading, whose text it may be.
ProfileReading ReadAsProfile(std::string_view file, const ProfileCodePage& codePage);

// The header of number index (below reading.headers.size()) and the key line
// of number k (below reading.keyLines.size()).
ProfileSection ProfileSectionAt(const ProfileReading& reading, std::size_t index);
ProfileEntry ProfileEntryAt(const ProfileReading& reading, std::size_t k);

// The section whose key lines the profile functions read for name, if any;
// and in it the line they read for key (which may have no value).
std::optional<ProfileSection> FindProfileSection(const ProfileReading& reading,
                                                 std::string_view name);
std::optional<ProfileEntry> FindProfileEntry(const ProfileReading& reading,
                                             const ProfileSection& section, std::string_view key);

// What GetPrivateProfileStringA hands out for the entry.
std::string_view ProfileValue(const ProfileEntry& entry);

// One key as the profile functions list it and the value they give it; the
// views last as long as the call that hands the answer out.
struct ProfileAnswer {
    std::string_view section;  // as GetPrivateProfileSectionNamesA lists it
    std::string_view key;      // as GetPrivateProfileSectionA lists it
    std::string_view value;    // as GetPrivateProfileStringA gives it
};
using ProfileAnswerSink = std::function<void(const ProfileAnswer&)>;

// Hands the answers of reading for every listed name to answer, once each,
// in the profile functions' order; a key line without "=" has no value to
// compare.
void ProfileAnswers(const ProfileReading& reading, const ProfileAnswerSink& answer);

// Hands what the profile functions give for a file holding bytes to answer,
// in the order they list sections and keys: the system's own functions
// where it has them (system.h), else the answers of reading, which must be
// of bytes. Throws std::runtime_error, before any answer, when the system's
// cannot be asked.
void AskProfileFunctions(std::string_view bytes, const ProfileReading& reading,
                         const ProfileAnswerSink& answer);

}  // namespace kwini

#endif
