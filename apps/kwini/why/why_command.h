/* SPDX-License-Identifier: MIT */
// kwini why: the library's answer for one key of a file, and why, as text or JSON.
#ifndef KWINI_WHY_WHY_COMMAND_H
#define KWINI_WHY_WHY_COMMAND_H

#include "analysis/editor_view.h"
#include "command_line.h"
#include "progress.h"

namespace kwini {

// Runs kwini why on the view of command.file, ends progress before the output
// and prints it to standard output. Returns the exit status (the manual's).
int RunWhy(const Command& command, const EditorView& view, Progress* progress);

}  // namespace kwini

#endif
