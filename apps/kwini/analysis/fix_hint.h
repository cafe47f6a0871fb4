/* SPDX-License-Identifier: MIT */
// The command that mends what lint and why find, where kwini fix does.
#ifndef KWINI_ANALYSIS_FIX_HINT_H
#define KWINI_ANALYSIS_FIX_HINT_H

#include "analysis/reason.h"

#include <string>

namespace kwini {

// For a finding that kwini fix mends (line ends, a UTF-8 byte-order mark),
// the kwini fix command for file, quoted for the platform's shell; empty
// for every other finding.
std::string LintFix(const Reason& finding, const std::string& file);

// message, then "; fix with" and the command that mends finding in file,
// when there is one.
std::string WithFix(const std::string& message, const Reason& finding, const std::string& file);

}  // namespace kwini

#endif
