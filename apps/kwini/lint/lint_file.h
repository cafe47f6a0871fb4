/* SPDX-License-Identifier: MIT */
// kwini lint: every line the library can never see, or reads otherwise than
// a person reading the file would expect.
#ifndef KWINI_LINT_LINT_FILE_H
#define KWINI_LINT_LINT_FILE_H

#include "analysis/editor_view.h"
#include "analysis/reason.h"

#include <functional>
#include <vector>

namespace kwini {

// The file-wide findings first, then line by line in file order. Costs time
// in proportion to the file: each line is set against one reading of the
// whole file by the library (ResolveFile), never against a search of its own.
std::vector<Reason> LintFile(const EditorView& view);

// Takes each finding as soon as it is known.
using FindingSink = std::function<void(Reason)>;

// The same findings in the same order, each told as it is known and none
// kept, so that a file of many findings holds no memory for them.
void LintFile(const EditorView& view, const FindingSink& tell);

}  // namespace kwini

#endif
