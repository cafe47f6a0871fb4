// SPDX-License-Identifier: MIT
#include "analysis/reading_gaps.h"

#include <algorithm>

namespace kwini {
namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// The file's first bytes, the frame's CR LF left out.
std::string_view FileStart(const EditorView& view, std::size_t count) {
    // The end stops two bytes short of the view's end, so a file shorter than count gives a
    // shorter piece, which the callers must allow for.
    return view.Bytes(2, std::min(view.size() - 2, 2 + count));
}


// A byte-order mark the library reads as ordinary bytes before line 1:
// UTF-8's, or UTF-16's in a file whose NUL bytes say it is no UTF-16.
struct ByteOrderMark {
    std::string hex;       // "EF BB BF"; empty when the file starts with none
    std::size_t size = 0;  // its bytes
};

ByteOrderMark MarkBeforeLineOne(const EditorView& view) {
    if (FileStart(view, 3) == kByteOrderMark) return {"EF BB BF", 3};
    // FF FE followed by plain text counts as a mark here; followed by a NUL within the next two
    // bytes it makes the file UTF-16, and no mark is told.
    if (StartsWithUtf16Mark(FileStart(view, 2)) && !LooksLikeUtf16(view))
        return {FileStart(view, 1) == "\xFF" ? "FF FE" : "FE FF", 2};
    return {};
}

Reason MarkReason(const std::string& mark) {
    FindingFacts facts;
    facts.line = 1;
    facts.mark = mark;
    return Describe(Finding::Bom, facts);
}

// A NUL byte, told of line.
Reason NulReason(const EditorView& view, std::size_t line) {
    FindingFacts facts;
    facts.line = line;
    // The search stops at the first NUL, so this is the line holding it, while line may be a later
    // one that the NUL hides.
    facts.otherLine = view.LineNumberAt(view.searchLength());
    return Describe(Finding::Nul, facts);
}

}  // namespace

bool StartsWithUtf16Mark(std::string_view start) {
    const std::string_view mark = start.substr(0, 2);
    return mark == "\xFF\xFE" || mark == "\xFE\xFF";
}

bool StartLooksLikeUtf16(std::string_view start) {
    const std::string_view f = start.substr(0, 6);
    // Only offsets 2 and 3 count: FF FE 5B 00 has its NUL at 3 and passes, FF FE 41 42 00 has it
    // at 4 and fails. A search that finds none gives npos, which fails too.
    if (StartsWithUtf16Mark(f)) return f.find('\0', 2) < 4;
    return f.size() >= 4 && ((f[1] == '\0' && f[3] == '\0') || (f[0] == '\0' && f[2] == '\0'));
}

bool LooksLikeUtf16(const EditorView& view) { return StartLooksLikeUtf16(FileStart(view, 6)); }

std::vector<Reason> FileReasons(const EditorView& view) {
    std::vector<Reason> reasons;
    if (LooksLikeUtf16(view)) {
        reasons.push_back(Describe(Finding::Utf16, {}));
        // UTF-16 text is full of NUL bytes, so going on would add a NUL finding that only repeats
        // this cause.
        return reasons;
    }
    const std::string mark = MarkBeforeLineOne(view).hex;
    if (!mark.empty()) reasons.push_back(MarkReason(mark));
    if (view.searchLength() < view.size())
        reasons.push_back(NulReason(view, view.LineNumberAt(view.searchLength())));
    std::size_t crLf = 0, loneLf = 0, loneCr = 0;
    for (const PhysicalLine& line : view.lines()) {
        crLf += line.lineBreak == LineBreak::CrLf;
        loneLf += line.lineBreak == LineBreak::LoneLf;
        loneCr += line.lineBreak == LineBreak::LoneCr;
    }
    if (crLf == 0 && loneLf > 0) reasons.push_back(Describe(Finding::LfLineEnds, {}));
    if (crLf == 0 && loneCr > 0) reasons.push_back(Describe(Finding::CrLineEnds, {}));
    // With 2 CR LF and 5 lone LF ends this is told with count 2; with 3 of each it is not.
    if (crLf > 0 && loneLf > crLf) {
        FindingFacts facts;
        facts.count = crLf;
        reasons.push_back(Describe(Finding::MostlyLf, facts));
    }
    return reasons;
}

std::optional<Reason> HiddenLineStart(const EditorView& view, std::size_t number) {
    const PhysicalLine& line = view.lines()[number - 1];
    if (number == 1) {
        const std::string mark = MarkBeforeLineOne(view).hex;
        if (!mark.empty()) return MarkReason(mark);
        return std::nullopt;
    }
    // The line the NUL stands on begins at or before it, so only the lines after that one are
    // hidden.
    if (line.begin > view.searchLength()) return NulReason(view, number);
    FindingFacts facts;
    facts.line = number;
    switch (view.lines()[number - 2].lineBreak) {
        case LineBreak::LoneLf: return Describe(Finding::LoneLf, facts);
        case LineBreak::LoneCr: return Describe(Finding::LoneCr, facts);
        default: break;
    }
    if (!view.IsLibraryLineStart(line.begin)) {
        // The break before is CR LF here, so begin - 3 is the byte just ahead of the CR.
        facts.byte = static_cast<unsigned char>(view.text()[line.begin - 3]);
        return Describe(Finding::LeadByte, facts);
    }
    return std::nullopt;
}

std::string PersonLineBytes(const EditorView& view, std::size_t number) {
    std::string bytes = view.LineBytes(number);
    // Without a mark size is 0 and nothing is erased.
    if (number == 1) bytes.erase(0, MarkBeforeLineOne(view).size);
    return bytes;
}

FindingFacts FactsOfLine(const EditorView& view, std::size_t number) {
    FindingFacts facts;
    facts.line = number;
    facts.written = PersonLineBytes(view, number);
    return facts;
}

}  // namespace kwini
