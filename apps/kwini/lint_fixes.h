/* SPDX-License-Identifier: MIT */
// The commands that mend what lint finds, where one command does.
#ifndef KWINI_LINT_FIXES_H
#define KWINI_LINT_FIXES_H

#include "analysis/reason.h"

#include <string>

namespace kwini {

// For LF-only or CR-only line ends, the commands that give file CR LF line
// ends, with file quoted for a POSIX shell; empty for every other finding.
std::string LintFix(const Reason& finding, const std::string& file);

}  // namespace kwini

#endif
