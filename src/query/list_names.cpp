// SPDX-License-Identifier: MIT
#include "query/list_names.h"

#include "query/seen_names.h"
#include "scan/substring_search.h"

#include <string_view>

namespace kwinifile {
namespace {

constexpr std::string_view kLineStart{"\r\n", 2};
constexpr std::string_view kHeaderStart{"\r\n[", 3};

bool IsLead(const platform::LeadByteSet& leadBytes, char c) {
    return leadBytes.any && leadBytes.isLead[static_cast<unsigned char>(c)];
}

// Where the search for the next line start goes on from the line start at
// line: the character after the CR, which is the LF unless CR is a lead byte.
std::size_t AfterLineStart(std::size_t line, const platform::LeadByteSet& leadBytes) {
    return line + (IsLead(leadBytes, '\r') ? 2 : 1);
}

// Whether the name of end - nameStart bytes at nameStart, listed from the
// line start at line, is the first of its name: one whose search from from
// finds no match before line. The pattern of that search is the line's own
// bytes from its CR LF up to and with the byte at end ("]" or "="), so it
// needs no memory of its own. The seen names answer first; the search runs
// only when they could not grow for want of memory.
bool FirstOfItsName(SeenNames& seen, const char* text, std::size_t length, std::size_t from,
                    std::size_t line, std::size_t nameStart, std::size_t end,
                    const platform::LeadByteSet& leadBytes) {
    switch (seen.Add(nameStart, end - nameStart)) {
        case SeenNames::Answer::kNew: return true;
        case SeenNames::Answer::kSeen: return false;
        case SeenNames::Answer::kUnknown: break;
    }
    const std::string_view pattern{text + line, end + 1 - line};
    return FindInText(text, length, from, line, pattern, leadBytes) == kNotFound;
}

// The character after the one at at, a lead byte and the byte after it
// being one, unless that byte is the text's NUL.
std::size_t NextCharacter(const char* text, std::size_t at,
                          const platform::LeadByteSet& leadBytes) {
    return at + (IsLead(leadBytes, text[at]) && text[at + 1] != '\0' ? 2 : 1);
}

// The offset of the "]" that ends the name of the header whose CR LF is at
// header, or kNotFound when its line has none before it ends (at the next
// line start, or at the text's NUL). Characters are counted from the CR LF,
// as the search counts them.
std::size_t HeaderNameEnd(const char* text, std::size_t header,
                          const platform::LeadByteSet& leadBytes) {
    std::size_t at = header;
    while (at < header + 3) at = NextCharacter(text, at, leadBytes);
    for (;; at = NextCharacter(text, at, leadBytes)) {
        const char c = text[at];
        if (c == ']') return at;
        if (c == '\0' || (c == '\r' && text[at + 1] == '\n')) return kNotFound;
    }
}

}  // namespace

void ListSections(const char* text, std::size_t length, const platform::LeadByteSet& leadBytes,
                  ListCopy& list) {
    SeenNames seen(text);
    for (std::size_t header = FindInText(text, length, 0, kNotFound, kHeaderStart, leadBytes);
         header != kNotFound;
         header = FindInText(text, length, AfterLineStart(header, leadBytes), kNotFound,
                             kHeaderStart, leadBytes)) {
        const std::size_t end = HeaderNameEnd(text, header, leadBytes);
        const std::size_t name = header + 3;
        if (end == kNotFound || end == name) continue;
        if (FirstOfItsName(seen, text, length, 0, header, name, end, leadBytes))
            list.Add(text + name, end - name);
    }
}

void ListKeys(const char* text, std::size_t length, std::size_t header,
              const platform::LeadByteSet& leadBytes, ListCopy& list) {
    SeenNames seen(text);
    // As a query bounds its section: from the byte after the header.
    const std::size_t sectionEnd =
        FindInText(text, length, header + 1, kNotFound, kHeaderStart, leadBytes);
    for (std::size_t line = header; line < sectionEnd;) {
        const std::size_t next =
            FindInText(text, length, AfterLineStart(line, leadBytes), kNotFound, kLineStart,
                       leadBytes);
        // The line ends at the next line start, or else at the text's NUL:
        // no NUL stands before a line start that a search found.
        const std::size_t lineEnd = next == kNotFound ? length : next;
        const std::size_t name = line + 2;
        std::size_t end = name;
        while (end < lineEnd && text[end] != '=' && text[end] != '\0') ++end;
        if (end < lineEnd && text[end] == '=' && end > name &&
            FirstOfItsName(seen, text, length, header, line, name, end, leadBytes))
            list.Add(text + name, end - name);
        line = next;
    }
}

}  // namespace kwinifile
