#include "analysis/lint_file.h"

#include "analysis/explain_lookup.h"
#include "analysis/line_view.h"
#include "analysis/lookup.h"
#include "analysis/reading_gaps.h"

#include <map>
#include <string>

namespace kwini {
namespace {

std::string Line(std::size_t number) { return "line " + std::to_string(number); }

bool Has(const std::vector<Reason>& reasons, const std::string& code) {
    for (const Reason& r : reasons) {
        if (r.code == code) return true;
    }
    return false;
}

void AddOnce(std::vector<Reason>* findings, Reason finding) {
    for (const Reason& r : *findings) {
        if (r.line == finding.line && r.code == finding.code) return;
    }
    findings->push_back(std::move(finding));
}

// Lints line by line; remembers each section name's header, so that a file
// of many keys costs one search of the header per section, not per key.
class Linter {
public:
    Linter(const IniText& text, std::vector<Reason>* findings)
        : text_(text), findings_(findings) {}

    void Header(std::size_t n, const LineView& view);
    void Key(std::size_t n, const std::string& section, const LineView& view);

private:
    // The CR LF before the first header of section, or kNowhere.
    std::size_t HeaderOf(const std::string& section);

    const IniText& text_;
    std::vector<Reason>* findings_;
    std::map<std::string, std::size_t> headers_;
    std::map<std::string, Reason> missingSections_;  // why each headerless name is not found
};

std::size_t Linter::HeaderOf(const std::string& section) {
    const auto known = headers_.find(section);
    if (known != headers_.end()) return known->second;
    return headers_[section] = text_.Find(0, "\r\n[" + section + "]");
}

void Linter::Header(std::size_t n, const LineView& view) {
    const std::string written = "\"" + Shown(PersonLineBytes(text_, n)) + "\"";
    if (!view.closed) {
        AddOnce(findings_, {"not-a-header", n,
                            Line(n) + ": " + written + " begins with \"[\" but has no \"]\": it "
                            "names no section, yet ends the one above"});
    } else if (view.indented) {
        AddOnce(findings_, {"header-indented", n,
                            Line(n) + ": " + written + " has blanks before \"[\", so it is no "
                            "header and its keys belong to the section above"});
    } else if (view.blanksInside) {
        AddOnce(findings_, {"section-blanks", n,
                            Line(n) + ": " + written + " has blanks inside the brackets, and "
                            "the library compares them as part of the name"});
    } else if (text_.IsLibraryLineStart(text_.lines()[n - 1].begin)) {
        const std::size_t first = HeaderOf(view.name);
        const std::size_t firstLine = text_.LineNumberAt(first + 2);
        if (first != kNowhere && firstLine != n)
            AddOnce(findings_, {"second-header", n,
                                Line(n) + " repeats the header [" + Shown(view.name) + "] of " +
                                    Line(firstLine) +
                                    "; only the first is searched, so no key below it is found"});
    }
}

void Linter::Key(std::size_t n, const std::string& section, const LineView& view) {
    // The line's own blanks come first: they keep it from being any key's.
    const std::string written = "\"" + Shown(PersonLineBytes(text_, n)) + "\"";
    const std::string must = "a key line must begin with \"" + Shown(view.name) + "=\"";
    if (view.indented) {
        AddOnce(findings_, {"key-indented", n,
                            Line(n) + ": " + written + " has blanks before the key; " + must});
        return;
    }
    if (view.blanksInside) {
        AddOnce(findings_, {"key-blanks", n,
                            Line(n) + ": " + written + " has blanks before \"=\"; " + must});
        return;
    }
    const std::string asLookedUp = " is not found as [" + Shown(section) + "] " + Shown(view.name);
    const std::size_t header = HeaderOf(section);
    if (header == kNowhere) {
        // Why a section has no header does not depend on the key.
        auto missing = missingSections_.find(section);
        if (missing == missingSections_.end())
            missing = missingSections_
                          .emplace(section, ExplainLookup(text_, section, "").reasons.front())
                          .first;
        AddOnce(findings_, {missing->second.code, n,
                            Line(n) + asLookedUp + ": " + missing->second.message});
        return;
    }
    const Lookup lookup = LookUpInSection(text_, header, view.name);
    if (lookup.found) {
        const std::size_t keyLine = text_.LineNumberAt(lookup.keyLine + 2);
        if (keyLine == n) {
            for (const Reason& note : ValueNotes(text_, lookup, n))
                AddOnce(findings_, {note.code, n, Line(n) + ": " + note.message});
        } else {
            AddOnce(findings_, {"key-shadowed", n,
                                Line(n) + ": a lookup of [" + Shown(section) + "] " +
                                    Shown(view.name) + " finds " + Line(keyLine) + " instead"});
        }
        return;
    }
    // The reasons about this very line say it best; otherwise the first.
    const Explanation e = ExplainLookup(text_, section, view.name);
    for (const Reason& r : e.reasons) {
        if (r.line == n) {
            AddOnce(findings_, r);
            return;
        }
    }
    AddOnce(findings_, {e.reasons.front().code, n,
                        Line(n) + asLookedUp + ": " + e.reasons.front().message});
}

}  // namespace

std::vector<Reason> LintFile(const IniText& text) {
    std::vector<Reason> findings = FileReasons(text);
    // Line by line there is no more to say: for the library such a file is
    // one line, or nothing.
    if (Has(findings, "utf16") || Has(findings, "lf-line-ends") || Has(findings, "cr-line-ends"))
        return findings;

    Linter linter(text, &findings);
    bool inSection = false;
    std::string section;
    for (std::size_t n = 1; n <= text.lines().size(); ++n) {
        // What follows a NUL byte is unseen, as the file-wide finding says.
        if (text.lines()[n - 1].begin > text.searchableEnd()) break;
        const LineView view = ViewLine(PersonLineBytes(text, n));
        if (view.kind == LineView::Kind::Other) continue;
        const Reason hidden = HiddenLineStart(text, n);
        if (!hidden.code.empty() && hidden.code != "bom") AddOnce(&findings, hidden);

        if (view.kind == LineView::Kind::Header) {
            linter.Header(n, view);
            // A line without its "]" names nothing; a reader takes the keys
            // below it for the section above.
            if (view.closed) {
                inSection = true;
                section = view.name;
            }
        } else if (!inSection) {
            AddOnce(&findings, {"before-first-header", n,
                                Line(n) + " stands before the first header; it belongs to no "
                                "section and is never found"});
        } else {
            linter.Key(n, section, view);
        }
    }
    return findings;
}

}  // namespace kwini
