// SPDX-License-Identifier: MIT
#include "analysis/fix_hint.h"

#include "system.h"

namespace kwini {

std::string LintFix(const Reason& finding, const std::string& file) {
    if (!finding.fixable) return "";
    // A stream's bytes are gone once read: the fixed copy needs a name.
    if (IsStream(file)) return "kwini fix " + ShellWord(file) + " -o FIXED.ini";
    return "kwini fix --in-place " + ShellWord(file);
}

std::string WithFix(const std::string& message, const Reason& finding, const std::string& file) {
    const std::string fix = LintFix(finding, file);
    return fix.empty() ? message : message + "; fix with " + fix;
}

}  // namespace kwini
