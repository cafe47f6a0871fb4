// SPDX-License-Identifier: MIT
#include "analysis/explain_lookup.h"

#include "analysis/line_view.h"
#include "analysis/reading_gaps.h"

namespace kwini {
namespace {

std::string Line(std::size_t number) { return "line " + std::to_string(number); }

std::string Header(const std::string& section) { return "[" + Shown(section) + "]"; }

std::string Quoted(const std::string& bytes) { return "\"" + Shown(bytes) + "\""; }

void Add(std::vector<Reason>* reasons, Reason reason) { reasons->push_back(std::move(reason)); }

// Lines of the section a person would take for the key's, and why the
// library does not.
void ExplainNearMisses(const EditorView& view, const std::string& key, std::size_t nextHeader,
                       Explanation* e) {
    const std::size_t last = nextHeader == kNotFound ? view.lines().size()
                                                     : view.LineNumberAt(nextHeader + 2) - 1;
    for (std::size_t n = e->headerLine + 1; n <= last; ++n) {
        const LineView line = ViewLine(PersonLineBytes(view, n));
        if (line.kind != LineView::Kind::Key) continue;
        const std::string written = Quoted(PersonLineBytes(view, n));
        if (line.name == key && line.indented) {
            Add(&e->reasons, {"key-indented", n,
                              Line(n) + ": " + written + " has blanks before the key; a key line "
                              "must begin with " + Quoted(key + "=")});
        } else if (line.name == key && line.blanksInside) {
            Add(&e->reasons, {"key-blanks", n,
                              Line(n) + ": " + written + " has blanks before \"=\"; a key line "
                              "must begin with " + Quoted(key + "=")});
        } else if (line.name == key) {
            Reason hidden = HiddenLineStart(view, n);
            if (!hidden.code.empty()) {
                hidden.message = Line(n) + " holds the key, but " + hidden.message;
                Add(&e->reasons, hidden);
            }
        } else if (EqualIgnoringCase(line.name, key)) {
            Add(&e->reasons, {"key-case", n,
                              Line(n) + ": " + written + " differs from " + Quoted(key) +
                                  " in letter case; names match with case"});
        }
    }
}

// The lines that a person reads as a header of a name equal to section but
// for letter case: the candidates for its header.
std::vector<std::size_t> HeaderLinesLike(const EditorView& view, const std::string& section) {
    std::vector<std::size_t> numbers;
    for (std::size_t n = 1; n <= view.lines().size(); ++n) {
        const LineView line = ViewLine(PersonLineBytes(view, n));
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
        const std::string written = Quoted(PersonLineBytes(view, n));
        if (line.name == section && !line.blanksInside) {
            if (line.indented) {
                Add(&reasons, {"header-indented", n,
                               Line(n) + ": " + written + " has blanks before \"[\"; a header's "
                               "first byte must be \"[\""});
                continue;
            }
            Reason hidden = HiddenLineStart(view, n);
            if (!hidden.code.empty()) {
                hidden.message = Line(n) + " holds " + Header(section) + ", but " + hidden.message;
                Add(&reasons, hidden);
            }
        } else if (line.name == section) {
            Add(&reasons, {"section-blanks", n,
                           Line(n) + ": " + written + " has blanks inside the brackets; the "
                           "name must be written " + Header(section)});
        } else {
            Add(&reasons, {"section-case", n,
                           Line(n) + ": " + written + " differs from " + Header(section) +
                               " in letter case; names match with case"});
        }
    }
    if (reasons.empty())
        Add(&reasons, {"section-missing", 0,
                       "no line of the file begins with " + Quoted("[" + section + "]")});
    return reasons;
}

std::vector<Reason> WhereKeyLineStands(const EditorView& view, const std::string& section,
                                       std::size_t header, std::size_t keyLine) {
    std::vector<Reason> reasons;
    const std::size_t n = view.LineNumberAt(keyLine + 2);
    const std::size_t headerLine = view.LineNumberAt(header + 2);
    std::string name;
    if (keyLine < header) {
        const std::size_t above = view.BracketLineBefore(keyLine);
        if (above == kNotFound) {
            Add(&reasons, {"before-first-header", n,
                           Line(n) + " holds the key before the first header; such lines belong "
                           "to no section"});
        } else {
            const std::size_t aboveLine = view.LineNumberAt(above + 2);
            Add(&reasons, {"earlier-section", n,
                           view.BracketName(above, &name)
                               ? Line(n) + " holds the key in section " + Header(name) + " (" +
                                     Line(aboveLine) + ")"
                               : Line(n) + " holds the key below " + Line(aboveLine) +
                                     ", which begins with \"[\" but names no section"});
        }
        return reasons;
    }
    const std::size_t end = view.BracketLineAfter(header);
    const std::size_t endLine = view.LineNumberAt(end + 2);
    // A key pattern may match the very line that ends the section.
    if (keyLine == view.BracketLineBefore(keyLine + 1)) {
        Add(&reasons, {"section-ended", n,
                       Line(n) + " holds the key, but it begins with \"[\", so it is a line that "
                       "ends section " + Header(section) + " (" + Line(headerLine) +
                           "), not one of its lines"});
        return reasons;
    }
    const std::size_t above = view.BracketLineBefore(keyLine);
    const std::size_t aboveLine = view.LineNumberAt(above + 2);
    if (view.BracketName(above, &name) && name == section) {
        Add(&reasons, {"second-header", n,
                       Line(n) + " is under a second header " + Header(section) + " (" +
                           Line(aboveLine) + "); only the first one, on " + Line(headerLine) +
                           ", is searched"});
    } else if (view.BracketName(above, &name)) {
        Add(&reasons, {"later-section", n,
                       Line(n) + " is in section " + Header(name) + " (" + Line(aboveLine) +
                           "); section " + Header(section) + " ends at " + Line(endLine)});
        if (EqualIgnoringCase(name, section))
            Add(&reasons, {"section-case", aboveLine,
                           Line(aboveLine) + ": " + Header(name) + " differs from " +
                               Header(section) + " in letter case; names match with case"});
    } else {
        Add(&reasons, {"section-ended", endLine,
                       Line(endLine) + " begins with \"[\" and so ends section " +
                           Header(section) + " (" + Line(headerLine) + "); the key on " + Line(n) +
                           " is below it"});
    }
    return reasons;
}

std::vector<Reason> ValueNotes(const EditorView& view, const ValueRead& value,
                               std::size_t keyLine) {
    std::vector<Reason> notes;
    const std::string_view raw = view.Bytes(value.start, value.start + value.length);
    const std::size_t spaces = value.length - value.kept;
    if (spaces > 0)
        notes.push_back({"trailing-spaces", keyLine,
                         "the value ends with " + std::to_string(spaces) +
                             " space(s), which are removed"});
    if (!raw.empty() && (raw[0] == ' ' || raw[0] == '\t'))
        notes.push_back({"leading-blanks", keyLine,
                         "the value begins with a blank after \"=\", which stays in it"});
    if (raw.find('\n') != std::string_view::npos)
        notes.push_back({"value-spans-lines", keyLine,
                         "a lone LF does not end the value: it runs on to the next CR, line " +
                             std::to_string(view.LineNumberAt(value.start + value.length))});
    if (value.value.size() < value.kept)
        notes.push_back({"value-cut-at-nul", keyLine,
                         "the value holds a NUL byte, where the string handed out ends"});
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
        e.reasons = ValueNotes(view, e.lookup, e.keyLine);
        return e;
    }
    e.reasons = FileReasons(view);
    if (!e.reasons.empty() && e.reasons.front().code == "utf16") return e;
    std::vector<Reason> specific;
    std::swap(e.reasons, specific);
    if (l.header == kNotFound) {
        e.reasons = WhySectionIsMissing(view, section, HeaderLinesLike(view, section));
    } else {
        // The key's first line beyond the section, where the lookup stopped.
        const std::string keyPattern = KeyPattern(key);
        const std::size_t beyond =
            l.nextHeader == kNotFound ? kNotFound : view.Find(l.nextHeader, keyPattern);
        if (beyond != kNotFound) e.reasons = WhereKeyLineStands(view, section, l.header, beyond);
        ExplainNearMisses(view, key, l.nextHeader, &e);
        // Nowhere after the header: the key may stand above it.
        if (beyond == kNotFound) {
            for (std::size_t at = view.Find(0, keyPattern, l.header); at != kNotFound;
                 at = view.Find(at + 1, keyPattern, l.header)) {
                for (Reason& r : WhereKeyLineStands(view, section, l.header, at))
                    Add(&e.reasons, std::move(r));
            }
        }
        if (e.reasons.empty())
            Add(&e.reasons, {"key-missing", e.headerLine,
                             "section " + Header(section) + " (" + Line(e.headerLine) +
                                 ") has no line beginning with " + Quoted(key + "=")});
    }
    // File-wide causes come after, when they bear on this lookup: line ends
    // always, a NUL byte when the names stand after it; a byte-order mark
    // only hides line 1, which the reasons above already tell.
    const std::string_view after = view.Bytes(view.searchLength(), view.size());
    const bool namesAfterNul = after.find("[" + section + "]") != std::string_view::npos ||
                               after.find(key + "=") != std::string_view::npos;
    // When nothing nearer explains it, text after a NUL byte does.
    const bool nothingNearer =
        e.reasons.front().code == "section-missing" || e.reasons.front().code == "key-missing";
    for (const Reason& file : specific) {
        bool told = file.code == "bom" || (file.code == "nul" && !namesAfterNul);
        for (const Reason& r : e.reasons) told = told || r.code == file.code;
        if (told) continue;
        if (file.code == "nul" && nothingNearer)
            e.reasons.insert(e.reasons.begin(), file);
        else
            e.reasons.push_back(file);
    }
    return e;
}

}  // namespace kwini
