#include "analysis/lint_file.h"

#include "analysis/explain_lookup.h"
#include "analysis/line_view.h"
#include "analysis/reading_gaps.h"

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

void LintHeader(const IniText& text, std::size_t n, const LineView& view,
                std::vector<Reason>* findings) {
    const std::string written = "\"" + Shown(PersonLineBytes(text, n)) + "\"";
    if (!view.closed) {
        AddOnce(findings, {"not-a-header", n,
                           Line(n) + ": " + written + " begins with \"[\" but has no \"]\": it "
                           "names no section, yet ends the one above"});
    } else if (view.indented) {
        AddOnce(findings, {"header-indented", n,
                           Line(n) + ": " + written + " has blanks before \"[\", so it is no "
                           "header and its keys belong to the section above"});
    } else if (view.blanksInside) {
        AddOnce(findings, {"section-blanks", n,
                           Line(n) + ": " + written + " has blanks inside the brackets, and "
                           "the library compares them as part of the name"});
    } else if (text.IsLibraryLineStart(text.lines()[n - 1].begin)) {
        const std::size_t first = text.Find(0, "\r\n[" + view.name + "]");
        const std::size_t firstLine = text.LineNumberAt(first + 2);
        if (first != kNowhere && firstLine != n)
            AddOnce(findings, {"second-header", n,
                               Line(n) + " repeats the header [" + Shown(view.name) +
                                   "] of " + Line(firstLine) +
                                   "; only the first is searched, so no key below it is found"});
    }
}

void LintKey(const IniText& text, std::size_t n, const std::string& section,
             const LineView& view, std::vector<Reason>* findings) {
    // The line's own blanks come first: they keep it from being any key's.
    const std::string written = "\"" + Shown(PersonLineBytes(text, n)) + "\"";
    const std::string must = "a key line must begin with \"" + Shown(view.name) + "=\"";
    if (view.indented) {
        AddOnce(findings, {"key-indented", n,
                           Line(n) + ": " + written + " has blanks before the key; " + must});
        return;
    }
    if (view.blanksInside) {
        AddOnce(findings, {"key-blanks", n,
                           Line(n) + ": " + written + " has blanks before \"=\"; " + must});
        return;
    }
    const Explanation e = ExplainLookup(text, section, view.name);
    if (e.lookup.found && e.keyLine == n) {
        for (const Reason& note : e.reasons) AddOnce(findings, {note.code, n,
                                                                 Line(n) + ": " + note.message});
        return;
    }
    if (e.lookup.found) {
        AddOnce(findings, {"key-shadowed", n,
                           Line(n) + ": a lookup of [" + Shown(section) + "] " + Shown(view.name) +
                               " finds " + Line(e.keyLine) + " instead"});
        return;
    }
    // The reasons about this very line say it best; otherwise the first.
    for (const Reason& r : e.reasons) {
        if (r.line == n) {
            AddOnce(findings, r);
            return;
        }
    }
    if (!e.reasons.empty())
        AddOnce(findings, {e.reasons.front().code, n,
                           Line(n) + " is not found as [" + Shown(section) + "] " +
                               Shown(view.name) + ": " + e.reasons.front().message});
}

}  // namespace

std::vector<Reason> LintFile(const IniText& text) {
    std::vector<Reason> findings = FileReasons(text);
    if (Has(findings, "utf16")) return findings;
    const bool lfFile = Has(findings, "lf-line-ends");
    const bool crFile = Has(findings, "cr-line-ends");

    bool inSection = false;
    std::string section;
    for (std::size_t n = 1; n <= text.lines().size(); ++n) {
        const LineView view = ViewLine(PersonLineBytes(text, n));
        if (view.kind == LineView::Kind::Other) continue;
        const Reason hidden = HiddenLineStart(text, n);
        const bool toldForTheFile = hidden.code == "bom" || hidden.code == "nul" ||
                                    (hidden.code == "lone-lf" && lfFile) ||
                                    (hidden.code == "lone-cr" && crFile);
        if (!hidden.code.empty() && !toldForTheFile) AddOnce(&findings, hidden);

        if (view.kind == LineView::Kind::Header) {
            LintHeader(text, n, view, &findings);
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
            LintKey(text, n, section, view, &findings);
        }
    }
    return findings;
}

}  // namespace kwini
