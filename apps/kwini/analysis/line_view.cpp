// SPDX-License-Identifier: MIT
#include "analysis/line_view.h"

namespace kwini {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimBlanks(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

LineView ViewLine(const std::string& bytes) {
    LineView view;
    std::size_t first = 0;
    while (first < bytes.size() && IsBlank(bytes[first])) ++first;
    // Blank lines and comments stay Other, with indented still false even when blanks precede the
    // ";".
    if (first == bytes.size() || bytes[first] == ';' || bytes[first] == '#') return view;
    view.indented = first > 0;

    if (bytes[first] == '[') {
        view.kind = LineView::Kind::Header;
        const std::size_t close = bytes.find(']', first);
        // Without a "]" the name runs to the end of the line; with one, whatever follows it is
        // ignored.
        view.closed = close != std::string::npos;
        const std::string inside =
            bytes.substr(first + 1, (view.closed ? close : bytes.size()) - first - 1);
        view.name = TrimBlanks(inside);
        // Trimming shortens the text only if blanks stood at its ends: "[ Mail ]" holds six bytes,
        // its name four.
        view.blanksInside = view.name.size() != inside.size();
        return view;
    }
    // The first "=" ends the key, so "a = b=c" names "a" with blanksInside set. Leading blanks
    // were skipped already and count only as indented; "=x" is a key with an empty name.
    const std::size_t equals = bytes.find('=', first);
    if (equals == std::string::npos) return view;
    view.kind = LineView::Kind::Key;
    const std::string before = bytes.substr(first, equals - first);
    view.name = TrimBlanks(before);
    view.blanksInside = view.name.size() != before.size();
    return view;
}

// Works byte by byte through LowerAscii, as EqualIgnoringCase does, so both agree on which names
// match; bytes outside A to Z stay unchanged.
std::string FoldCase(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) c = LowerAscii(c);
    return folded;
}

bool EqualIgnoringCase(const std::string& left, const std::string& right) {
    if (left.size() != right.size()) return false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (LowerAscii(left[i]) != LowerAscii(right[i])) return false;
    }
    return true;
}

}  // namespace kwini
