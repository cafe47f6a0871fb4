/* SPDX-License-Identifier: MIT */
// kwini fix: the file with CR LF line ends, to standard output, to OUT, or
// in the file's own place.
#ifndef KWINI_FIX_FIX_COMMAND_H
#define KWINI_FIX_FIX_COMMAND_H

#include "command_line.h"

#include <cstdio>

namespace kwini {

// Streams command.file through LineEndFix to out, or to a new file put in
// the place of command.output or of command.file once complete (nothing is
// left of it otherwise). Returns 0, or 2 with one line on err when the file
// cannot be read, is UTF-16, or the new file cannot be written; a failed
// write to out is left for the caller to see on out.
int RunFix(const Command& command, std::FILE* out, std::FILE* err);

}  // namespace kwini

#endif
