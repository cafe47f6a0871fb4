/* SPDX-License-Identifier: MIT */
// kwini lint: every line of a file that the library never sees or reads otherwise than a person expects, as text or JSON.
#ifndef KWINI_LINT_LINT_COMMAND_H
#define KWINI_LINT_LINT_COMMAND_H

#include "analysis/editor_view.h"
#include "command_line.h"
#include "progress.h"

namespace kwini {

// Runs kwini lint on the view of command.file, ends progress before the output
// and prints it to standard output. Returns the exit status (the manual's).
int RunLint(const Command& command, const EditorView& view, Progress* progress);

}  // namespace kwini

#endif
