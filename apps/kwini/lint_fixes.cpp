// SPDX-License-Identifier: MIT
#include "lint_fixes.h"

#include "analysis/findings.h"

namespace kwini {
namespace {

// Gives the word as one argument for a POSIX shell: a word made only of the characters below stays
// bare, and any other, the empty one included, goes in single quotes.
std::string ShellWord(const std::string& word) {
    bool plain = !word.empty();
    for (const char c : word) {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '.' || c == '/' || c == '-' || c == '+' || c == ',' ||
                          c == ':' || c == '@' || c == '%' || c == '=';
        plain = plain && safe;
    }
    if (plain) return word;
    std::string quoted = "'";
    // No escape works inside single quotes, so a quote closes them, adds an escaped one and opens
    // them again: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string LintFix(const Reason& finding, const std::string& file) {
    const std::string name = ShellWord(file);
    if (finding.finding == Finding::LfLineEnds)
        return "unix2dos " + name + ", or sed -i 's/$/\\r/' " + name;
    // mac2unix runs first because unix2dos converts LFs, and such a file has none yet.
    if (finding.finding == Finding::CrLineEnds)
        return "mac2unix " + name + " && unix2dos " + name + ", or sed -i 's/\\r/\\r\\n/g' " + name;
    return "";
}

}  // namespace kwini
