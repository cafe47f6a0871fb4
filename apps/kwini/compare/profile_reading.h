/* SPDX-License-Identifier: MIT */
// A file as the Windows profile functions read it, by the rules their
// answers show when they are asked as black boxes:
// - a byte-order mark makes the file UTF-8, UTF-16 LE or UTF-16 BE text,
//   handed out in the ANSI code page; without one the file is text of that
//   code page, whose invalid characters come out as its default character;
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

#include "compare/profile_code_page.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kwini {

enum class ProfileEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct ProfileEntry {
    std::string key;       // without blanks around it
    bool exactKey = true;  // its bytes stand for its characters
    bool hasValue = false; // the line holds "="
    std::string value;     // without blanks around it, quotes kept
    bool quoted = false;   // value stands in a pair of matching quotes
    std::size_t offset;    // of its line in the file
    std::size_t line;      // its 1-based number among the lines of the text
};

struct ProfileSection {
    std::string name;      // without blanks around it
    bool exactName = true; // its bytes stand for its characters
    std::size_t offset;    // of its header line in the file
    std::size_t line;      // its 1-based number among the lines of the text
    std::vector<ProfileEntry> entries;
    // A section of many entries: a key's name without letter case, to its
    // first entry. Fewer are looked through; a file of a million sections
    // of one key each then needs no table a section.
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> keys;
};

struct ProfileReading {
    const ProfileCodePage* codePage = nullptr;  // the one it was read under
    ProfileEncoding encoding = ProfileEncoding::Ansi;
    std::vector<ProfileSection> sections;  // every header, in file order
    // A section's name without letter case: its first header.
    std::unordered_map<std::string, std::size_t> names;
};

// Reads file, the whole file's bytes, under codePage.
ProfileReading ReadAsProfile(std::string_view file, const ProfileCodePage& codePage);

// The section whose key lines the profile functions read for name, or
// nullptr; and in it the line they read for key (which may have no value).
const ProfileSection* FindProfileSection(const ProfileReading& reading, std::string_view name);
const ProfileEntry* FindProfileEntry(const ProfileReading& reading, const ProfileSection& section,
                                     std::string_view key);

// What GetPrivateProfileStringA hands out for the entry.
std::string ProfileValue(const ProfileEntry& entry);

// One key as the profile functions list it and the value they give it.
struct ProfileAnswer {
    std::string section;  // as GetPrivateProfileSectionNamesA lists it
    std::string key;      // as GetPrivateProfileSectionA lists it
    std::string value;    // as GetPrivateProfileStringA gives it
};

// The answers of reading for every listed name once, in the profile
// functions' order; a key line without "=" has no value to compare.
std::vector<ProfileAnswer> ProfileAnswers(const ProfileReading& reading);

// What the profile functions give for a file holding bytes, in the order
// they list sections and keys: the system's own functions where it has them
// (system.h), else the answers of reading, which must be of bytes. Throws
// std::runtime_error when the system's cannot be asked.
std::vector<ProfileAnswer> AskProfileFunctions(std::string_view bytes, const ProfileReading& reading);

}  // namespace kwini

#endif
