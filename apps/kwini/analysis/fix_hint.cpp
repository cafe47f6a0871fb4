// SPDX-License-Identifier: MIT
#include "analysis/fix_hint.h"

#include "analysis/input_file.h"
#include "shell_word.h"

namespace kwini {

std::string LintFix(const Reason& finding, const std::string& file) {
    if (!finding.fixable) return "";
    // A stream's bytes are gone once read: the fixed copy needs a name.
    if (IsStream(file)) return "kwini fix " + ShellWord(file) + " -o FIXED.ini";
    return "kwini fix --in-place " + ShellWord(file);
}

}  // namespace kwini
