#include "analysis/explain_lookup.h"

#include "analysis/line_view.h"
#include "analysis/reading_gaps.h"

namespace kwini {
namespace {

std::string Line(std::size_t number) { return "line " + std::to_string(number); }

std::string Header(const std::string& section) { return "[" + Shown(section) + "]"; }

std::string Quoted(const std::string& bytes) { return "\"" + Shown(bytes) + "\""; }

// The library's line (its CR LF offset) that starts with "[" nearest before
// offset, at or after from; kNowhere when there is none.
std::size_t LastBracketLineBefore(const IniText& text, std::size_t from, std::size_t offset) {
    std::size_t last = kNowhere;
    for (std::size_t at = text.Find(from, "\r\n["); at != kNowhere && at < offset;
         at = text.Find(at + 1, "\r\n[")) {
        last = at;
    }
    return last;
}

// The name a library line that starts with "[" gives, and whether it names
// one at all (has its "]").
bool HeaderName(const IniText& text, std::size_t crLf, std::string* name) {
    const std::string& f = text.framed();
    const std::size_t lineEnd = f.find("\r\n", crLf + 2);
    const std::size_t close = f.find(']', crLf + 3);
    if (close == std::string::npos || close > lineEnd) return false;
    *name = f.substr(crLf + 3, close - crLf - 3);
    return true;
}

void Add(std::vector<Reason>* reasons, Reason reason) { reasons->push_back(std::move(reason)); }

// Lines a person would take for the header of section, and why the library
// does not.
void ExplainMissingSection(const IniText& text, const std::string& section, Explanation* e) {
    for (std::size_t n = 1; n <= text.lines().size(); ++n) {
        const LineView view = ViewLine(PersonLineBytes(text, n));
        if (view.kind != LineView::Kind::Header || !view.closed) continue;
        const std::string written = "\"" + Shown(PersonLineBytes(text, n)) + "\"";
        if (view.name == section && !view.blanksInside) {
            if (view.indented) {
                Add(&e->reasons, {"header-indented", n,
                                  Line(n) + ": " + written + " has blanks before \"[\"; a header's "
                                  "first byte must be \"[\""});
                continue;
            }
            Reason hidden = HiddenLineStart(text, n);
            if (!hidden.code.empty()) {
                hidden.message = Line(n) + " holds " + Header(section) + ", but " + hidden.message;
                Add(&e->reasons, hidden);
            }
        } else if (view.name == section) {
            Add(&e->reasons, {"section-blanks", n,
                              Line(n) + ": " + written + " has blanks inside the brackets; the "
                              "name must be written " + Header(section)});
        } else if (EqualIgnoringCase(view.name, section)) {
            Add(&e->reasons, {"section-case", n,
                              Line(n) + ": " + written + " differs from " + Header(section) +
                                  " in letter case; names match with case"});
        }
    }
    if (e->reasons.empty())
        Add(&e->reasons, {"section-missing", 0,
                          "no line of the file begins with " + Quoted("[" + section + "]")});
}

// Where the key's first line after the header lies, when it is beyond the
// end of the section.
void ExplainKeyBeyondSection(const IniText& text, const std::string& section, Explanation* e) {
    const Lookup& l = e->lookup;
    const std::size_t keyLine = text.LineNumberAt(l.keyLine + 2);
    const std::size_t endLine = text.LineNumberAt(l.nextHeader + 2);
    const std::size_t above = LastBracketLineBefore(text, l.nextHeader, l.keyLine);
    const std::size_t aboveLine = text.LineNumberAt(above + 2);
    std::string name;
    if (HeaderName(text, above, &name) && name == section) {
        Add(&e->reasons, {"second-header", keyLine,
                          Line(keyLine) + " is under a second header " + Header(section) + " (" +
                              Line(aboveLine) + "); only the first one, on " + Line(e->headerLine) +
                              ", is searched"});
    } else if (HeaderName(text, above, &name)) {
        Add(&e->reasons, {"later-section", keyLine,
                          Line(keyLine) + " is in section " + Header(name) + " (" +
                              Line(aboveLine) + "); section " + Header(section) + " ends at " +
                              Line(endLine)});
        if (EqualIgnoringCase(name, section))
            Add(&e->reasons, {"section-case", aboveLine,
                              Line(aboveLine) + ": " + Header(name) + " differs from " +
                                  Header(section) + " in letter case; names match with case"});
    } else {
        Add(&e->reasons, {"section-ended", endLine,
                          Line(endLine) + " begins with \"[\" and so ends section " +
                              Header(section) + " (" + Line(e->headerLine) +
                              "); the key on " + Line(keyLine) + " is below it"});
    }
}

// Lines of the section a person would take for the key's, and why the
// library does not; and exact key lines that come before the section.
void ExplainNearMisses(const IniText& text, const std::string& key, Explanation* e) {
    const Lookup& l = e->lookup;
    const std::size_t last = l.nextHeader == kNowhere ? text.lines().size()
                                                      : text.LineNumberAt(l.nextHeader + 2) - 1;
    for (std::size_t n = e->headerLine + 1; n <= last; ++n) {
        const LineView view = ViewLine(PersonLineBytes(text, n));
        if (view.kind != LineView::Kind::Key) continue;
        const std::string written = Quoted(PersonLineBytes(text, n));
        if (view.name == key && view.indented) {
            Add(&e->reasons, {"key-indented", n,
                              Line(n) + ": " + written + " has blanks before the key; a key line "
                              "must begin with " + Quoted(key + "=")});
        } else if (view.name == key && view.blanksInside) {
            Add(&e->reasons, {"key-blanks", n,
                              Line(n) + ": " + written + " has blanks before \"=\"; a key line "
                              "must begin with " + Quoted(key + "=")});
        } else if (view.name == key) {
            Reason hidden = HiddenLineStart(text, n);
            if (!hidden.code.empty()) {
                hidden.message = Line(n) + " holds the key, but " + hidden.message;
                Add(&e->reasons, hidden);
            }
        } else if (EqualIgnoringCase(view.name, key)) {
            Add(&e->reasons, {"key-case", n,
                              Line(n) + ": " + written + " differs from " + Quoted(key) +
                                  " in letter case; names match with case"});
        }
    }
    if (l.keyLine != kNowhere) return;
    // The key is nowhere after the header: it may stand before it.
    const std::string keyPattern = "\r\n" + key + "=";
    for (std::size_t at = text.Find(0, keyPattern); at != kNowhere && at < l.header;
         at = text.Find(at + 1, keyPattern)) {
        const std::size_t n = text.LineNumberAt(at + 2);
        const std::size_t above = LastBracketLineBefore(text, 0, at);
        std::string name;
        if (above == kNowhere) {
            Add(&e->reasons, {"before-first-header", n,
                              Line(n) + " holds the key before the first header; such lines "
                              "belong to no section"});
        } else if (HeaderName(text, above, &name)) {
            Add(&e->reasons, {"earlier-section", n,
                              Line(n) + " holds the key in section " + Header(name) + " (" +
                                  Line(text.LineNumberAt(above + 2)) + ")"});
        }
    }
}

}  // namespace

std::vector<Reason> ValueNotes(const IniText& text, const Lookup& l, std::size_t keyLine) {
    std::vector<Reason> notes;
    const std::string raw = text.framed().substr(l.valueStart, l.rawLength);
    std::size_t spaces = 0;
    while (spaces < raw.size() && raw[raw.size() - 1 - spaces] == ' ') ++spaces;
    if (spaces > 0)
        notes.push_back({"trailing-spaces", keyLine,
                         "the value ends with " + std::to_string(spaces) +
                             " space(s), which are removed"});
    if (!raw.empty() && (raw[0] == ' ' || raw[0] == '\t'))
        notes.push_back({"leading-blanks", keyLine,
                         "the value begins with a blank after \"=\", which stays in it"});
    if (raw.find('\n') != std::string::npos)
        notes.push_back({"value-spans-lines", keyLine,
                         "a lone LF does not end the value: it runs on to the next CR, line " +
                             std::to_string(text.LineNumberAt(l.valueStart + l.rawLength))});
    if (l.value.size() < raw.size() - spaces)
        notes.push_back({"value-cut-at-nul", keyLine,
                         "the value holds a NUL byte, where the string handed out ends"});
    return notes;
}

Explanation ExplainLookup(const IniText& text, const std::string& section, const std::string& key) {
    Explanation e;
    e.lookup = LookUp(text, section, key);
    if (e.lookup.header != kNowhere) e.headerLine = text.LineNumberAt(e.lookup.header + 2);
    if (e.lookup.found) {
        e.keyLine = text.LineNumberAt(e.lookup.keyLine + 2);
        e.reasons = ValueNotes(text, e.lookup, e.keyLine);
        return e;
    }
    e.reasons = FileReasons(text);
    if (!e.reasons.empty() && e.reasons.front().code == "utf16") return e;
    std::vector<Reason> specific;
    std::swap(e.reasons, specific);
    if (e.lookup.header == kNowhere) {
        ExplainMissingSection(text, section, &e);
    } else {
        if (e.lookup.keyLine != kNowhere) ExplainKeyBeyondSection(text, section, &e);
        ExplainNearMisses(text, key, &e);
        if (e.reasons.empty())
            Add(&e.reasons, {"key-missing", e.headerLine,
                             "section " + Header(section) + " (" + Line(e.headerLine) +
                                 ") has no line beginning with " + Quoted(key + "=")});
    }
    // File-wide causes come after, when they bear on this lookup: line ends
    // always, a NUL byte when the names stand after it; a byte-order mark
    // only hides line 1, which the reasons above already tell.
    const std::string& f = text.framed();
    const bool namesAfterNul = f.find("[" + section + "]", text.searchableEnd()) != std::string::npos ||
                               f.find(key + "=", text.searchableEnd()) != std::string::npos;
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
