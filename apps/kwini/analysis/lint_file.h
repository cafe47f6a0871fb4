// kwini lint: every line the library can never see, or reads otherwise than
// a person reading the file would expect.
#ifndef KWINI_ANALYSIS_LINT_FILE_H
#define KWINI_ANALYSIS_LINT_FILE_H

#include "analysis/ini_text.h"
#include "analysis/reason.h"

#include <vector>

namespace kwini {

// The file-wide findings first, then line by line in file order.
std::vector<Reason> LintFile(const IniText& text);

}  // namespace kwini

#endif
