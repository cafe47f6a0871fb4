/* SPDX-License-Identifier: MIT */
// kwini dump: every header and key line the library sees, with where a lookup lands, as text or JSON.
#ifndef KWINI_DUMP_DUMP_COMMAND_H
#define KWINI_DUMP_DUMP_COMMAND_H

#include "analysis/editor_view.h"
#include "command_line.h"
#include "progress.h"

namespace kwini {

// Runs kwini dump on the view of command.file, ends progress before the output
// and prints it to standard output. Returns the exit status (the manual's).
int RunDump(const Command& command, const EditorView& view, Progress* progress);

}  // namespace kwini

#endif
