// SPDX-License-Identifier: MIT
#include "lint/lint_file.h"

#include "analysis/explain_lookup.h"
#include "analysis/findings.h"
#include "analysis/line_view.h"
#include "analysis/lookup_answer.h"
#include "analysis/reading_gaps.h"
#include "analysis/resolve_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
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
    // fileWide: the file's findings, told already.
    Linter(const EditorView& view, const std::vector<Reason>& fileWide, const FindingSink& tell)
        : view_(view), resolution_(ResolveFile(view)), tell_(tell) {
        header_ = resolution_.FirstHeader(view_, headerName_);
        for (const Reason& r : fileWide) fileWide_.emplace(r.line, r.finding);
    }

    // One finding a line and code: the first said is the one meant. Every
    // finding after the file's is of the line being linted, which come in
    // order, so only that line's codes are kept beside the file's.
    void AddOnce(Reason finding) {
        if (fileWide_.count({finding.line, finding.finding}) != 0) return;
        if (finding.line != toldLine_) {
            toldLine_ = finding.line;
            toldOnLine_.clear();
        }
        if (std::find(toldOnLine_.begin(), toldOnLine_.end(), finding.finding) != toldOnLine_.end())
            return;
        toldOnLine_.push_back(finding.finding);
        tell_(std::move(finding));
    }

    void Header(std::size_t n, const LineView& line);
    void Key(std::size_t n, const std::string& section, const LineView& line);

private:
    // The library's line beginning with "[" after the CR LF at crLf, or
    // nullptr. The lines are asked in file order.
    const ResolvedSection* SectionStartingAt(std::size_t crLf);
    // Why section has no header: the same for every key of it.
    const Reason& MissingSection(const std::string& section);
    // The hash of a header name in one letter case.
    static std::uint32_t HeaderHash(const std::string& folded);

    const EditorView& view_;
    const Resolution resolution_;
    const FindingSink& tell_;
    std::set<std::pair<std::size_t, Finding>> fileWide_;
    std::size_t toldLine_ = 0;
    std::vector<Finding> toldOnLine_;
    // The lines that read as headers, as the hash of their name in one
    // letter case and their number, in that order: 8 bytes a header, where
    // the names themselves are read again from the few lines a hash gives.
    // Made on the first section found missing.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> headerLines_;
    bool headerLinesMade_ = false;
    // The last section found missing and why: keys come in runs under one
    // header.
    std::string missingSection_;
    Reason missingReason_{};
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

std::uint32_t Linter::HeaderHash(const std::string& folded) {
    return static_cast<std::uint32_t>(std::hash<std::string>()(folded));
}

const Reason& Linter::MissingSection(const std::string& section) {
    if (headerLinesMade_ && section == missingSection_) return missingReason_;
    if (!headerLinesMade_) {
        for (std::size_t n = 1; n <= view_.lines().size(); ++n) {
            const LineView line = ViewLine(PersonLineBytes(view_, n));
            if (line.kind == LineView::Kind::Header && line.closed)
                headerLines_.emplace_back(HeaderHash(FoldCase(line.name)),
                                          static_cast<std::uint32_t>(n));
        }
        std::sort(headerLines_.begin(), headerLines_.end());
        headerLines_.shrink_to_fit();
        headerLinesMade_ = true;
    }
    // The first of the headers like it that tells why is the reason; a
    // header that tells nothing is one the library sees, so the first
    // candidate is nearly always it, and a section's reason costs no pass
    // over all of them.
    missingSection_ = section;
    const std::string folded = FoldCase(section);
    const std::uint32_t hash = HeaderHash(folded);
    for (auto at = std::lower_bound(headerLines_.begin(), headerLines_.end(),
                                    std::make_pair(hash, std::uint32_t{0}));
         at != headerLines_.end() && at->first == hash; ++at) {
        if (FoldCase(ViewLine(PersonLineBytes(view_, at->second)).name) != folded) continue;
        std::vector<Reason> reasons = WhySectionIsMissing(view_, section, {at->second});
        if (reasons.front().finding != Finding::SectionMissing) {
            missingReason_ = std::move(reasons.front());
            return missingReason_;
        }
    }
    missingReason_ = WhySectionIsMissing(view_, section, {}).front();
    return missingReason_;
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
    std::vector<Reason> findings;
    LintFile(view, [&findings](Reason r) { findings.push_back(std::move(r)); });
    return findings;
}

void LintFile(const EditorView& view, const FindingSink& tell) {
    const std::vector<Reason> fileWide = FileReasons(view);
    for (const Reason& r : fileWide) tell(r);
    // Line by line there is no more to say: for the library such a file is
    // one line, or nothing.
    if (Has(fileWide, Finding::Utf16) || Has(fileWide, Finding::LfLineEnds) ||
        Has(fileWide, Finding::CrLineEnds))
        return;

    Linter linter(view, fileWide, tell);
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
}

}  // namespace kwini
