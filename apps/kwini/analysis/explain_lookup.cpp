// SPDX-License-Identifier: MIT
#include "analysis/explain_lookup.h"

#include "analysis/findings.h"
#include "analysis/line_view.h"
#include "analysis/reading_gaps.h"
#include "analysis/shown_text.h"

#include <optional>

namespace kwini {
namespace {

// Explains one lookup as an ordered list of reasons. ExplainLookup takes the library's answer
// first: a found key gets notes on its value, while a missing section or key gets causes drawn
// from the lines a person would take for it, with causes of the whole file merged in last. Library
// lines are passed as the offset of the CR LF before them, so adding 2 gives the line's first
// byte; editor lines are passed as numbers from 1. Describe words each finding from the
// FindingFacts filled here, so a finding needs the facts its sentence reads.
void Add(std::vector<Reason>* reasons, Reason reason) { reasons->push_back(std::move(reason)); }

// Lines of the section a person would take for the key's, and why the
// library does not.
void ExplainNearMisses(const EditorView& view, const std::string& key, std::size_t nextHeader,
                       Explanation* e) {
    // nextHeader is the CR LF before the line that ends the section. If that line is number 9, the
    // scan stops at 8; without one it runs to the last line of the file.
    const std::size_t last = nextHeader == kNotFound ? view.lines().size()
                                                     : view.LineNumberAt(nextHeader + 2) - 1;
    for (std::size_t n = e->headerLine + 1; n <= last; ++n) {
        const LineView line = ViewLine(PersonLineBytes(view, n));
        if (line.kind != LineView::Kind::Key) continue;
        FindingFacts facts = FactsOfLine(view, n);
        facts.key = key;
        // A line gives at most one reason, and the first test that fits wins: a key with blanks
        // both before it and before its "=" is told of as indented only.
        if (line.name == key && line.indented) {
            Add(&e->reasons, Describe(Finding::KeyIndented, facts));
        } else if (line.name == key && line.blanksInside) {
            Add(&e->reasons, Describe(Finding::KeyBlanks, facts));
        } else if (line.name == key) {
            // The line reads as a correct key line, so only something before its first byte can
            // hide it from the library. When HiddenLineStart finds nothing, the line adds no
            // reason.
            if (std::optional<Reason> hidden = HiddenLineStart(view, n))
                Add(&e->reasons, Through(n, "holds the key", std::move(*hidden)));
        } else if (EqualIgnoringCase(line.name, key)) {
            Add(&e->reasons, Describe(Finding::KeyCase, facts));
        }
    }
}

// The lines that a person reads as a header of a name equal to section but
// for letter case: the candidates for its header.
std::vector<std::size_t> HeaderLinesLike(const EditorView& view, const std::string& section) {
    std::vector<std::size_t> numbers;
    for (std::size_t n = 1; n <= view.lines().size(); ++n) {
        const LineView line = ViewLine(PersonLineBytes(view, n));
        // A header without its "]" is passed over, for it has no whole name to compare. Exact
        // names pass this test too; WhySectionIsMissing tells them from those in another letter
        // case.
        if (line.kind == LineView::Kind::Header && line.closed &&
            EqualIgnoringCase(line.name, section))
            numbers.push_back(n);
    }
    return numbers;
}

}  // namespace

std::vector<Reason> WhySectionIsMissing(const EditorView& view, const std::string& section,
                                        const std::vector<std::size_t>& numbers) {
    std::vector<Reason> reasons;
    for (const std::size_t n : numbers) {
        const LineView line = ViewLine(PersonLineBytes(view, n));
        FindingFacts facts = FactsOfLine(view, n);
        facts.section = section;
        if (line.name == section && !line.blanksInside) {
            if (line.indented) {
                Add(&reasons, Describe(Finding::HeaderIndented, facts));
                // The blanks before the bracket explain this line already, so no hidden line start
                // is looked for.
                continue;
            }
            if (std::optional<Reason> hidden = HiddenLineStart(view, n))
                Add(&reasons, Through(n, "holds " + HeaderShown(section), std::move(*hidden)));
        } else if (line.name == section) {
            Add(&reasons, Describe(Finding::SectionBlanks, facts));
        } else {
            // This branch compares nothing more: it relies on numbers holding only lines whose
            // names equal section but for letter case.
            Add(&reasons, Describe(Finding::SectionCase, facts));
        }
    }
    // Reached without candidates, and also when a candidate reads as an exact header but nothing
    // is found that hides it. The result is therefore never empty, which ExplainLookup relies on.
    if (reasons.empty()) {
        FindingFacts facts;
        facts.section = section;
        Add(&reasons, Describe(Finding::SectionMissing, facts));
    }
    return reasons;
}

std::vector<Reason> WhereKeyLineStands(const EditorView& view, const std::string& section,
                                       std::size_t header, std::size_t keyLine) {
    std::vector<Reason> reasons;
    FindingFacts facts;
    facts.line = view.LineNumberAt(keyLine + 2);
    facts.section = section;
    facts.headerLine = view.LineNumberAt(header + 2);
    if (keyLine < header) {
        // The search is strict: it gives the nearest bracket line that begins before keyLine,
        // hence the section the key stands in.
        const std::size_t above = view.BracketLineBefore(keyLine);
        if (above == kNotFound) {
            Add(&reasons, Describe(Finding::BeforeFirstHeader, facts));
        } else {
            facts.otherLine = view.LineNumberAt(above + 2);
            facts.otherNamed = view.BracketName(above, &facts.otherName);
            Add(&reasons, Describe(Finding::EarlierSection, facts));
        }
        return reasons;
    }
    // Needs a bracket line after header. There is one whenever keyLine lies beyond the section's
    // end, as it must when it is not above the header.
    facts.endLine = view.LineNumberAt(view.BracketLineAfter(header) + 2);
    // A key pattern may match the very line that ends the section.
    if (keyLine == view.BracketLineBefore(keyLine + 1)) {
        // Equal endLine and otherLine make the SectionEnded sentence say that the key's own line
        // begins with the bracket.
        facts.endLine = facts.otherLine = facts.line;
        Add(&reasons, Describe(Finding::SectionEnded, facts));
        return reasons;
    }
    // With several sections between, this nearest bracket line is a later one than the line at
    // endLine that ended the section.
    const std::size_t above = view.BracketLineBefore(keyLine);
    facts.otherLine = view.LineNumberAt(above + 2);
    if (view.BracketName(above, &facts.otherName) && facts.otherName == section) {
        Add(&reasons, Describe(Finding::SecondHeader, facts));
    } else if (view.BracketName(above, &facts.otherName)) {
        Add(&reasons, Describe(Finding::LaterSection, facts));
        if (EqualIgnoringCase(facts.otherName, section)) {
            // The second reason is about the header line, not the key's, so it takes fresh facts
            // from that line, whose written text the sentence quotes.
            FindingFacts aboveFacts = FactsOfLine(view, facts.otherLine);
            aboveFacts.section = section;
            Add(&reasons, Describe(Finding::SectionCase, aboveFacts));
        }
    } else {
        // Told of the line that ends the section, about the key below it.
        facts.otherLine = facts.line;
        facts.line = facts.endLine;
        Add(&reasons, Describe(Finding::SectionEnded, facts));
    }
    return reasons;
}

std::vector<Reason> ValueNotes(const EditorView& view, const ValueRead& value,
                               std::size_t keyLine) {
    std::vector<Reason> notes;
    const std::string_view raw = view.Bytes(value.start, value.start + value.length);
    FindingFacts facts;
    facts.line = keyLine;
    // The bytes dropped from the end: a length of 5 with 3 kept gives a count of 2.
    facts.count = value.length - value.kept;
    if (facts.count > 0) notes.push_back(Describe(Finding::TrailingSpaces, facts));
    if (!raw.empty() && (raw[0] == ' ' || raw[0] == '\t'))
        notes.push_back(Describe(Finding::LeadingBlanks, facts));
    if (raw.find('\n') != std::string_view::npos) {
        // The offset just after the value lies on the line where the value stops, which is below
        // keyLine when a lone LF was run over.
        facts.otherLine = view.LineNumberAt(value.start + value.length);
        notes.push_back(Describe(Finding::ValueSpansLines, facts));
    }
    // A string shorter than the bytes kept was cut: with 5 kept and a NUL after the second, it
    // holds 2.
    if (value.value.size() < value.kept) notes.push_back(Describe(Finding::ValueCutAtNul, facts));
    return notes;
}

Explanation ExplainLookup(const EditorView& view, const std::string& section,
                          const std::string& key) {
    Explanation e;
    e.lookup = AnswerLookup(view, section, key);
    const kwinifile::ValueLocation& l = e.lookup.location;
    if (l.header != kNotFound) e.headerLine = view.LineNumberAt(l.header + 2);
    if (e.lookup.found) {
        e.keyLine = view.LineNumberAt(l.keyLine + 2);
        e.reasons = ValueNotes(view, e.lookup.read, e.keyLine);
        return e;
    }
    e.reasons = FileReasons(view);
    // UTF-16 explains the failure by itself, so no line is examined after it.
    if (!e.reasons.empty() && e.reasons.front().finding == Finding::Utf16) return e;
    std::vector<Reason> specific;
    // From here specific holds the causes of the whole file, and e.reasons is empty to take the
    // nearer ones first.
    std::swap(e.reasons, specific);
    if (l.header == kNotFound) {
        e.reasons = WhySectionIsMissing(view, section, HeaderLinesLike(view, section));
    } else {
        // The key's first line beyond the section, where the lookup stopped.
        const std::string keyPattern = KeyPattern(key);
        // The search starts at the ending line's own CR LF, so a key pattern that matches that
        // very line is found as well. Without such a line the section runs to the end and nothing
        // lies beyond it.
        const std::size_t beyond =
            l.nextHeader == kNotFound ? kNotFound : view.Find(l.nextHeader, keyPattern);
        if (beyond != kNotFound) e.reasons = WhereKeyLineStands(view, section, l.header, beyond);
        ExplainNearMisses(view, key, l.nextHeader, &e);
        // Nowhere after the header: the key may stand above it.
        if (beyond == kNotFound) {
            // The limit keeps matches to those that begin before the header. Each of them is
            // reported, where only the first one beyond the section is.
            for (std::size_t at = view.Find(0, keyPattern, l.header); at != kNotFound;
                 at = view.Find(at + 1, keyPattern, l.header)) {
                for (Reason& r : WhereKeyLineStands(view, section, l.header, at))
                    Add(&e.reasons, std::move(r));
            }
        }
        if (e.reasons.empty()) {
            FindingFacts facts;
            facts.line = facts.headerLine = e.headerLine;
            facts.section = section;
            facts.key = key;
            Add(&e.reasons, Describe(Finding::KeyMissing, facts));
        }
    }
    // File-wide causes come after, when they bear on this lookup: line ends
    // always, a NUL byte when the names stand after it; a byte-order mark
    // only hides line 1, which the reasons above already tell.
    const std::string_view after = view.Bytes(view.searchLength(), view.size());
    // A plain search of the bytes from the first NUL on, without regard to line starts: it only
    // decides whether the NUL is worth telling.
    const bool namesAfterNul = after.find("[" + section + "]") != std::string_view::npos ||
                               after.find(key + "=") != std::string_view::npos;
    // When nothing nearer explains it, text after a NUL byte does.
    const Finding first = e.reasons.front().finding;
    // Reading the front reason is sound because both branches above leave at least one.
    const bool nothingNearer = first == Finding::SectionMissing || first == Finding::KeyMissing;
    for (const Reason& file : specific) {
        // A finding that a nearer reason already gives is not told twice.
        bool told = file.finding == Finding::Bom || (file.finding == Finding::Nul && !namesAfterNul);
        for (const Reason& r : e.reasons) told = told || r.finding == file.finding;
        if (told) continue;
        if (file.finding == Finding::Nul && nothingNearer)
            e.reasons.insert(e.reasons.begin(), file);
        else
            e.reasons.push_back(file);
    }
    return e;
}

}  // namespace kwini
