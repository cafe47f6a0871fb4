/* SPDX-License-Identifier: MIT */
// kwini compare: every key that the profile functions and the library read apart, and why, as text or JSON.
#ifndef KWINI_COMPARE_COMPARE_COMMAND_H
#define KWINI_COMPARE_COMPARE_COMMAND_H

#include "analysis/editor_view.h"
#include "command_line.h"
#include "progress.h"

namespace kwini {

// Runs kwini compare on the view of command.file, ends progress before the output
// and prints it to standard output. Returns the exit status (the manual's).
int RunCompare(const Command& command, const EditorView& view, Progress* progress);

}  // namespace kwini

#endif
