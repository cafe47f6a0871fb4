/* SPDX-License-Identifier: MIT */
// kwini list: the names of a file's sections, or of a section's keys, as the
// library lists them (KwIniFileGetString with a NULL section or key).
#ifndef KWINI_LIST_LIST_COMMAND_H
#define KWINI_LIST_LIST_COMMAND_H

#include "command_line.h"

#include <cstdio>

namespace kwini {

// Prints each name, in the library's order, then a newline (with -z a NUL),
// to out; with --json one JSON object instead. Returns the exit status: 0
// listed (none too), 1 the section is not found (one line on err), 2 the
// file does not open.
int ListNames(const Command& command, std::FILE* out, std::FILE* err);

}  // namespace kwini

#endif
