// SPDX-License-Identifier: MIT
#include "compare/compare_file.h"

#include "analysis/lookup_answer.h"
#include "analysis/reading_gaps.h"

#include <algorithm>

namespace kwini {
namespace {

// The library frames the file with CR LF, so the file's offset o is o + 2
// of its text.
constexpr std::size_t kFrame = 2;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool HasHighByte(const std::string& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::string Number(std::size_t n) { return std::to_string(n); }

bool IsUtf16(ProfileEncoding e) { return e == ProfileEncoding::Utf16Le || e == ProfileEncoding::Utf16Be; }

// What the profile functions read for one answer, as far as the reading
// knows it.
struct ProfileSource {
    const ProfileSection* section = nullptr;
    const ProfileEntry* entry = nullptr;
    std::size_t headerLine = 0, keyLine = 0;
};

Reason Encoding(const ProfileReading& reading, const ProfileSource& source, const Difference& d) {
    if (IsUtf16(reading.encoding))
        return {"utf16", 0,
                "the file is UTF-16 text, which the profile functions read and hand out in the "
                "code page, and in which the library finds nothing"};
    if (reading.encoding == ProfileEncoding::Utf8 && (source.headerLine == 1 || HasHighByte(d.profile)))
        return {"bom", 1,
                "the file begins with a UTF-8 byte-order mark: the profile functions read it as "
                "UTF-8 text and hand out its characters in the code page, the library reads the "
                "mark as bytes of line 1 and the characters as bytes"};
    return {};
}

Reason LineEnds(const EditorView& view) {
    for (const Reason& r : FileReasons(view)) {
        if (r.code == "lf-line-ends" || r.code == "cr-line-ends") return r;
    }
    return {};
}

// Why the library does not see a header or a key begin line, where the
// profile functions do: what comes before hides the line start, or blanks.
Reason LineStart(const EditorView& view, std::size_t line, const char* code, const char* what) {
    const Reason hidden = HiddenLineStart(view, line);
    if (!hidden.code.empty()) return hidden;
    const std::string bytes = PersonLineBytes(view, line);
    if (!bytes.empty() && IsBlank(bytes.front()))
        return {code, line,
                std::string("the ") + what + " on line " + Number(line) + " is indented: the profile "
                "functions skip the blanks, the library sees one only at the start of a line"};
    return {};
}

Reason Header(const EditorView& view, const ProfileSource& source, const std::string& listed) {
    const std::size_t line = source.headerLine;
    const Reason start = LineStart(view, line, "header-indented", "header");
    if (!start.code.empty()) return start;
    const std::string bytes = PersonLineBytes(view, line);
    if (source.section->name != listed)
        return {"section-case", line,
                "the profile functions take [" + Shown(listed) + "] for [" + Shown(source.section->name) +
                    "] on line " + Number(line) + ", whatever the letter case; the library looks for [" +
                    Shown(listed) + "] as written"};
    std::string name;
    if (BracketNameOf(bytes, &name) && name != listed)
        return {"section-blanks", line,
                "the header on line " + Number(line) + " has blanks inside its brackets: the profile "
                "functions drop them, the library compares the name with them"};
    return {};
}

Reason SectionEnded(const EditorView& view, const ProfileSource& source) {
    const std::vector<std::size_t>& brackets = view.bracketLines();
    const auto after = std::upper_bound(brackets.begin(), brackets.end(), source.section->offset);
    if (after == brackets.end() || *after >= source.entry->offset) return {};
    const std::size_t line = view.LineNumberAt(*after + kFrame);
    return {"section-ended", line,
            "line " + Number(line) + " begins with \"[\" but is no header to the profile functions; "
            "for the library it ends the section, so line " + Number(source.keyLine) + " is outside it"};
}

Reason KeyLine(const EditorView& view, const ProfileSource& source, const std::string& listed) {
    const std::size_t line = source.keyLine;
    const Reason start = LineStart(view, line, "key-indented", "key");
    if (!start.code.empty()) return start;
    const std::string bytes = PersonLineBytes(view, line);
    const std::size_t equals = bytes.find('=');
    if (equals != std::string::npos && equals > 0 && IsBlank(bytes[equals - 1]))
        return {"key-blanks", line,
                "line " + Number(line) + " has blanks between the key and \"=\": the profile "
                "functions drop them, the library takes them for part of the key"};
    if (source.entry->key != listed)
        return {"key-case", line,
                "the profile functions take " + Shown(listed) + " for " + Shown(source.entry->key) +
                    " on line " + Number(line) + ", whatever the letter case; the library looks for " +
                    Shown(listed) + " as written"};
    return {};
}

Reason Value(const ProfileSource& source, const Difference& d) {
    const std::size_t line = source.keyLine;
    const ProfileEntry& entry = *source.entry;
    if (d.kwinifile.find_first_of("\r\n") != std::string::npos)
        return {"value-spans-lines", line,
                "the value on line " + Number(line) + " runs on past a lone LF or CR for the "
                "library; the profile functions end the line there"};
    if (!d.kwinifile.empty() && (IsBlank(d.kwinifile.front()) || IsBlank(d.kwinifile.back())))
        return {"value-blanks", line,
                "the value on line " + Number(line) + " has blanks around it: the profile functions "
                "drop them all, the library only trailing spaces"};
    if (ProfileValue(entry) != entry.value)
        return {"quotes", line,
                "the value on line " + Number(line) + " is in quotes: the profile functions drop "
                "them, the library keeps them"};
    if (HasHighByte(d.profile) || HasHighByte(d.kwinifile))
        return {"code-page", line,
                "the profile functions read the value on line " + Number(line) + " as text of the "
                "code page, in which a byte that begins no character it has becomes another"};
    return {};
}

Reason WhyApart(const EditorView& view, const ProfileReading& reading, const ProfileSource& source,
                const Difference& d) {
    Reason r = Encoding(reading, source, d);
    if (r.code.empty()) r = LineEnds(view);
    if (r.code.empty() && source.entry) {
        r = Header(view, source, d.section);
        if (r.code.empty()) r = SectionEnded(view, source);
        if (r.code.empty()) r = KeyLine(view, source, d.key);
        if (r.code.empty() && d.found) r = Value(source, d);
    }
    if (r.code.empty())
        r = {"other", source.keyLine,
             "the library reads the file otherwise than the profile functions here; kwini why "
             "tells how it reads it"};
    return r;
}

ProfileSource SourceOf(const EditorView& view, const ProfileReading& reading, const ProfileAnswer& a) {
    ProfileSource source;
    source.section = FindProfileSection(reading, a.section);
    if (source.section) source.entry = FindProfileEntry(reading, *source.section, a.key);
    if (!source.entry) return source;
    // The library's view splits UTF-16 at each of its bytes; the text's own
    // lines are a person's there. Elsewhere the text may have merged lines
    // (a lead byte taking the break), so the file's offsets count.
    if (IsUtf16(reading.encoding)) {
        source.headerLine = source.section->line;
        source.keyLine = source.entry->line;
    } else {
        source.headerLine = view.LineNumberAt(source.section->offset + kFrame);
        source.keyLine = view.LineNumberAt(source.entry->offset + kFrame);
    }
    return source;
}

}  // namespace

std::vector<Difference> CompareWithProfile(const EditorView& view, const ProfileReading& reading,
                                           const std::vector<ProfileAnswer>& answers) {
    std::vector<Difference> differences;
    for (const ProfileAnswer& a : answers) {
        const LookupAnswer library = AnswerLookup(view, a.section, a.key);
        if (library.found && library.value == a.value) continue;
        Difference d;
        d.section = a.section;
        d.key = a.key;
        d.profile = a.value;
        d.found = library.found;
        d.kwinifile = library.value;
        const ProfileSource source = SourceOf(view, reading, a);
        d.line = source.keyLine;
        d.reason = WhyApart(view, reading, source, d);
        differences.push_back(std::move(d));
    }
    return differences;
}

}  // namespace kwini
