// SPDX-License-Identifier: MIT
#include "compare/compare_file.h"

#include "analysis/explain_lookup.h"
#include "analysis/findings.h"
#include "analysis/reading_gaps.h"
#include "analysis/resolve_file.h"
#include "analysis/shown_text.h"
#include "cache/frame_ini_text.h"

#include <algorithm>
#include <optional>

namespace kwini {
namespace {

// The library frames the file with CR LF, so the file's offset o is o + 2
// of its text.
constexpr std::size_t kFrame = kwinifile::kFrameLead;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

bool HasHighByte(const std::string& bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

bool IsUtf16(ProfileEncoding e) {
    return e == ProfileEncoding::Utf16Le || e == ProfileEncoding::Utf16Be;
}

// What the profile functions read for one answer, as far as the reading
// knows it.
struct ProfileSource {
    std::optional<ProfileSection> section;
    std::optional<ProfileEntry> entry;
    std::size_t headerLine = 0, keyLine = 0;
};

FindingFacts Facts(const EditorView& view, std::size_t line, const Difference& d) {
    FindingFacts facts = FactsOfLine(view, line);
    facts.section = d.section;
    facts.key = d.key;
    return facts;
}

// What the whole file's form explains: UTF-16; UTF-8 with its mark where
// the mark hides the first header or the value's characters are read as
// text; LF-only or CR-only line ends. The value's characters are judged by
// the file's bytes on either side, never by the profile functions' bytes
// alone, whose look-alikes may be plain ASCII: a key then has one cause on
// every platform.
std::optional<Reason> Encoding(const EditorView& view, const ProfileReading& reading,
                               const std::optional<Reason>& lineEnds, const ProfileSource& source,
                               const Difference& d) {
    if (IsUtf16(reading.encoding)) return Describe(Finding::Utf16, {});
    if (reading.encoding != ProfileEncoding::Utf8) return lineEnds;
    if (source.headerLine == 1) {
        FindingFacts facts = FactsOfLine(view, 1);
        facts.mark = "EF BB BF";
        return Describe(Finding::Bom, facts);
    }
    if (HasHighByte(d.profile) || HasHighByte(d.kwinifile)) {
        FindingFacts facts = FactsOfLine(view, source.keyLine);
        facts.mark = "EF BB BF";
        return Describe(Finding::Bom, facts);
    }
    return lineEnds;
}

// LF-only or CR-only line ends, which hide every line but the first.
std::optional<Reason> LineEnds(const EditorView& view) {
    for (const Reason& r : FileReasons(view)) {
        if (r.finding == Finding::LfLineEnds || r.finding == Finding::CrLineEnds) return r;
    }
    return std::nullopt;
}

// Why the library does not see a header or a key begin line, where the
// profile functions do: what comes before hides the line start (told of
// the line as what it holds, as why tells it), or blanks.
std::optional<Reason> LineStart(const EditorView& view, std::size_t line, Finding indented,
                                const std::string& holds, const Difference& d) {
    if (std::optional<Reason> hidden = HiddenLineStart(view, line))
        return Through(line, "holds " + holds, std::move(*hidden));
    const std::string bytes = PersonLineBytes(view, line);
    if (!bytes.empty() && IsBlank(bytes.front())) return Describe(indented, Facts(view, line, d));
    return std::nullopt;
}

std::optional<Reason> Header(const EditorView& view, const ProfileSource& source,
                             const Difference& d) {
    const std::size_t line = source.headerLine;
    if (std::optional<Reason> start =
            LineStart(view, line, Finding::HeaderIndented, HeaderShown(d.section), d))
        return start;
    // The functions take a listed name for the first header of any letter
    // case, the library only for a header as written.
    if (source.section->name != d.section)
        return Describe(Finding::SectionCase, Facts(view, line, d));
    std::string name;
    if (BracketNameOf(PersonLineBytes(view, line), &name) && name != d.section)
        return Describe(Finding::SectionBlanks, Facts(view, line, d));
    return std::nullopt;
}

// A line beginning with "[" that is no header to the functions, between the
// header and the key line, ends the section for the library.
std::optional<Reason> SectionEnded(const EditorView& view, const ProfileSource& source,
                                   const Difference& d) {
    const TextOffsets& brackets = view.bracketLines();
    const auto after = std::upper_bound(brackets.begin(), brackets.end(), source.section->offset);
    if (after == brackets.end() || *after >= source.entry->offset) return std::nullopt;
    FindingFacts facts = Facts(view, source.keyLine, d);
    facts.endLine = view.LineNumberAt(*after + kFrame);
    facts.headerLine = source.headerLine;
    facts.otherLine = source.keyLine;
    return Describe(Finding::SectionEnded, facts);
}

std::optional<Reason> KeyLine(const EditorView& view, const ProfileSource& source,
                              const Difference& d) {
    const std::size_t line = source.keyLine;
    if (std::optional<Reason> start = LineStart(view, line, Finding::KeyIndented, "the key", d))
        return start;
    const std::string bytes = PersonLineBytes(view, line);
    const std::size_t equals = bytes.find('=');
    if (equals != std::string::npos && equals > 0 && IsBlank(bytes[equals - 1]))
        return Describe(Finding::KeyBlanks, Facts(view, line, d));
    if (source.entry->key != d.key) return Describe(Finding::KeyCase, Facts(view, line, d));
    return std::nullopt;
}

// The library finds the key on the functions' line but reads the value
// otherwise.
std::optional<Reason> Value(const EditorView& view, const ProfileSource& source,
                            const Difference& d) {
    FindingFacts facts = Facts(view, source.keyLine, d);
    // A value holds no CR; each lone LF in it is a line it runs on to.
    const std::size_t joined =
        static_cast<std::size_t>(std::count(d.kwinifile.begin(), d.kwinifile.end(), '\n'));
    if (joined > 0) {
        facts.otherLine = source.keyLine + joined;
        return Describe(Finding::ValueSpansLines, facts);
    }
    if (!d.kwinifile.empty() && IsBlank(d.kwinifile.front()))
        return Describe(Finding::LeadingBlanks, facts);
    if (!d.kwinifile.empty() && IsBlank(d.kwinifile.back()))
        return Describe(Finding::TrailingBlanks, facts);
    if (ProfileValue(*source.entry) != source.entry->value) return Describe(Finding::Quotes, facts);
    if (HasHighByte(d.profile) || HasHighByte(d.kwinifile))
        return Describe(Finding::CodePage, facts);
    return std::nullopt;
}

Reason WhyApart(const EditorView& view, const ProfileReading& reading,
                const std::optional<Reason>& lineEnds, const ProfileSource& source,
                const Difference& d) {
    std::optional<Reason> r = Encoding(view, reading, lineEnds, source, d);
    if (!r && source.entry) {
        r = Header(view, source, d);
        if (!r) r = SectionEnded(view, source, d);
        if (!r) r = KeyLine(view, source, d);
        if (!r && d.found) r = Value(view, source, d);
    }
    if (r) return *r;
    // Else the library's own account of the lookup, as why gives it.
    const Explanation e = ExplainLookup(view, d.section, d.key);
    if (!e.reasons.empty()) return e.reasons.front();
    FindingFacts facts = Facts(view, source.keyLine, d);
    facts.otherLine = e.keyLine;
    return Describe(Finding::KeyShadowed, facts);
}

ProfileSource SourceOf(const EditorView& view, const ProfileReading& reading, const Difference& d) {
    ProfileSource source;
    source.section = FindProfileSection(reading, d.section);
    if (source.section) source.entry = FindProfileEntry(reading, *source.section, d.key);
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

std::string_view FileBytes(const EditorView& view) {
    return view.Bytes(kFrame, view.size() - kFrame);
}

std::size_t CompareWithProfile(const EditorView& view, const ProfileReading& reading,
                               const ProfileAnswerStream& answers,
                               const DifferenceSink& difference) {
    std::size_t differences = 0;
    const Resolution library = ResolveFile(view);
    const std::optional<Reason> lineEnds = LineEnds(view);
    answers([&](const ProfileAnswer& a) {
        Difference d;
        d.section = std::string(a.section);
        d.key = std::string(a.key);
        const ResolvedAnswer kwinifile = library.Find(view, d.section, d.key);
        d.found = kwinifile.found;
        d.kwinifile = std::string(kwinifile.value);
        if (d.found && d.kwinifile == a.value) return;
        d.profile = std::string(a.value);
        const ProfileSource source = SourceOf(view, reading, d);
        d.line = source.keyLine;
        d.reason = WhyApart(view, reading, lineEnds, source, d);
        difference(d);
        ++differences;
    });
    return differences;
}

}  // namespace kwini
