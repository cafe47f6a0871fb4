// SPDX-License-Identifier: MIT
#include "lint/lint_file.h"

#include "analysis/explain_lookup.h"
#include "analysis/findings.h"
#include "analysis/line_view.h"
#include "analysis/lookup_answer.h"
#include "analysis/reading_gaps.h"
#include "analysis/resolve_file.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace kwini {
namespace {

bool Has(const std::vector<Reason>& reasons, Finding finding) {
    for (const Reason& r : reasons) {
        if (r.finding == finding) return true;
    }
    return false;
}

// Lints line by line against the library's reading of the whole file.
class Linter {
public:
    Linter(const EditorView& view, std::vector<Reason>* findings)
        : view_(view), resolution_(ResolveFile(view)), findings_(findings) {
        header_ = resolution_.FirstHeader(view_, headerName_);
        for (const Reason& r : *findings) told_.emplace(r.line, r.finding);
    }

    // One finding a line and code: the first said is the one meant.
    void AddOnce(Reason finding) {
        if (told_.emplace(finding.line, finding.finding).second)
            findings_->push_back(std::move(finding));
    }

    void Header(std::size_t n, const LineView& line);
    void Key(std::size_t n, const std::string& section, const LineView& line);

private:
    // The library's line beginning with "[" after the CR LF at crLf, or
    // nullptr. The lines are asked in file order.
    const ResolvedSection* SectionStartingAt(std::size_t crLf);
    // Why section has no header: the same for every key of it.
    const Reason& MissingSection(const std::string& section);

    const EditorView& view_;
    const Resolution resolution_;
    std::vector<Reason>* findings_;
    std::set<std::pair<std::size_t, Finding>> told_;
    // The lines that read as headers, by name in one letter case; made on
    // the first section found missing.
    std::unordered_map<std::string, std::vector<std::size_t>> headerLines_;
    bool headerLinesMade_ = false;
    std::map<std::string, Reason> missingSections_;
    // The key of the line after the CR LF at crLf when it is a line of the
    // section that the lookup of the current header searches, or nullptr.
    // The lines are asked in file order.
    const ResolvedKey* OwnKey(std::size_t crLf);

    std::size_t nextSection_ = 0;
    const ResolvedSection* librarySection_ = nullptr;  // the last header passed
    std::size_t nextKey_ = 0;
    std::string headerName_;
    const ResolvedSection* header_ = nullptr;
};

const ResolvedKey* Linter::OwnKey(std::size_t crLf) {
    if (librarySection_ == nullptr || librarySection_ != header_) return nullptr;
    const KeyRange keys = resolution_.KeysOf(*librarySection_);
    while (nextKey_ < keys.size() && keys[nextKey_].crLf < crLf) ++nextKey_;
    return nextKey_ < keys.size() && keys[nextKey_].crLf == crLf ? &keys[nextKey_] : nullptr;
}

const ResolvedSection* Linter::SectionStartingAt(std::size_t crLf) {
    const std::vector<ResolvedSection>& sections = resolution_.sections;
    while (nextSection_ < sections.size() && sections[nextSection_].crLf < crLf) ++nextSection_;
    if (nextSection_ < sections.size() && sections[nextSection_].crLf == crLf)
        return &sections[nextSection_];
    return nullptr;
}

const Reason& Linter::MissingSection(const std::string& section) {
    const auto known = missingSections_.find(section);
    if (known != missingSections_.end()) return known->second;
    if (!headerLinesMade_) {
        for (std::size_t n = 1; n <= view_.lines().size(); ++n) {
            const LineView line = ViewLine(PersonLineBytes(view_, n));
            if (line.kind == LineView::Kind::Header && line.closed)
                headerLines_[FoldCase(line.name)].push_back(n);
        }
        headerLinesMade_ = true;
    }
    const auto like = headerLines_.find(FoldCase(section));
    const std::vector<Reason> reasons = WhySectionIsMissing(
        view_, section, like == headerLines_.end() ? std::vector<std::size_t>() : like->second);
    return missingSections_.emplace(section, reasons.front()).first->second;
}

void Linter::Header(std::size_t n, const LineView& line) {
    FindingFacts facts = FactsOfLine(view_, n);
    facts.section = line.name;
    if (!line.closed) {
        AddOnce(Describe(Finding::NotAHeader, facts));
    } else if (line.indented) {
        AddOnce(Describe(Finding::HeaderIndented, facts));
    } else if (line.blanksInside) {
        AddOnce(Describe(Finding::SectionBlanks, facts));
    } else if (const ResolvedSection* header = SectionStartingAt(view_.lines()[n - 1].begin - 2)) {
        librarySection_ = header;
        nextKey_ = 0;
        if (!resolution_.Named(*header) || SectionName(view_, *header) != line.name) return;
        // The header of the keys that follow, found without a search when
        // it is this one.
        headerName_ = line.name;
        header_ = &resolution_.Searched(view_, *header);
        if (header_ != header) {
            facts.otherLine = n;
            facts.headerLine = LineAfter(view_, header_->crLf);
            AddOnce(Describe(Finding::SecondHeader, facts));
        }
    }
}

void Linter::Key(std::size_t n, const std::string& section, const LineView& line) {
    // The line's own blanks come first: they keep it from being any key's.
    if (line.indented || line.blanksInside) {
        FindingFacts facts = FactsOfLine(view_, n);
        facts.key = line.name;
        AddOnce(Describe(line.indented ? Finding::KeyIndented : Finding::KeyBlanks, facts));
        return;
    }
    // Keys come in runs under one header: one search of the header a run.
    if (section != headerName_) {
        headerName_ = section;
        header_ = resolution_.FirstHeader(view_, section);
    }
    const ResolvedSection* header = header_;
    if (header == nullptr) {
        AddOnce(NotFoundAs(n, section, line.name, MissingSection(section)));
        return;
    }
    const std::size_t crLf = view_.lines()[n - 1].begin - 2;
    // Where the lookup of the line's key lands: a line of the section that
    // the lookup searches knows whether on itself, and is asked by its own
    // name; any other by the name a person reads.
    const ResolvedKey* own = OwnKey(crLf);
    const ResolvedKey* landing =
        own != nullptr && resolution_.Found(*own)
            ? own
            : resolution_.Landing(view_, *header,
                                  own != nullptr ? KeyName(view_, *own) : line.name);
    if (landing != nullptr) {
        if (landing == own) {
            const std::size_t start = ValueStart(view_, *landing);
            for (Reason& note : ValueNotes(view_, ReadValue(view_, start), n))
                AddOnce(std::move(note));
        } else {
            FindingFacts facts;
            facts.line = n;
            facts.section = section;
            facts.key = line.name;
            facts.otherLine = LineAfter(view_, landing->crLf);
            AddOnce(Describe(Finding::KeyShadowed, facts));
        }
        return;
    }
    // A line the library does not see begin is told by the caller; one whose
    // "=" stands after the NUL is the line the file-wide finding names.
    if (HiddenLineStart(view_, n)) return;
    if (crLf + 2 + line.name.size() >= view_.searchLength()) return;
    // The reason about this very line says it best; otherwise the first.
    const std::vector<Reason> reasons = WhereKeyLineStands(view_, section, header->crLf, crLf);
    for (const Reason& r : reasons) {
        if (r.line == n) {
            AddOnce(r);
            return;
        }
    }
    AddOnce(NotFoundAs(n, section, line.name, reasons.front()));
}

}  // namespace

std::vector<Reason> LintFile(const EditorView& view) {
    std::vector<Reason> findings = FileReasons(view);
    // Line by line there is no more to say: for the library such a file is
    // one line, or nothing.
    if (Has(findings, Finding::Utf16) || Has(findings, Finding::LfLineEnds) ||
        Has(findings, Finding::CrLineEnds))
        return findings;

    Linter linter(view, &findings);
    bool inSection = false;
    std::string section;
    for (std::size_t n = 1; n <= view.lines().size(); ++n) {
        // What follows a NUL byte is unseen, as the file-wide finding says.
        if (view.lines()[n - 1].begin > view.searchLength()) break;
        const LineView line = ViewLine(PersonLineBytes(view, n));
        if (line.kind == LineView::Kind::Other) continue;
        std::optional<Reason> hidden = HiddenLineStart(view, n);
        if (hidden && hidden->finding != Finding::Bom) linter.AddOnce(std::move(*hidden));

        if (line.kind == LineView::Kind::Header) {
            linter.Header(n, line);
            // A line without its "]" names nothing; a reader takes the keys
            // below it for the section above.
            if (line.closed) {
                inSection = true;
                section = line.name;
            }
        } else if (!inSection) {
            FindingFacts facts;
            facts.line = n;
            linter.AddOnce(Describe(Finding::BeforeFirstHeader, facts));
        } else {
            linter.Key(n, section, line);
        }
    }
    return findings;
}

}  // namespace kwini
