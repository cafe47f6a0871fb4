/* SPDX-License-Identifier: MIT */
// kwini get and kwini int: the library's own answers, through its exports.
#ifndef KWINI_GET_GET_COMMAND_H
#define KWINI_GET_GET_COMMAND_H

#include "command_line.h"

#include <cstdio>

namespace kwini {

// Prints the value to out, or a one-line message to err. Returns the exit
// status: 0 found (or, for int, the default printed), 1 not found, 2 the
// file does not open.
int AnswerGet(const Command& command, std::FILE* out, std::FILE* err);
int AnswerInt(const Command& command, std::FILE* out, std::FILE* err);

// What kwini says when the library does not open file: "kwini: cannot open
// FILE: " and the operating system's reason.
void ReportOpenFailure(const std::string& file, std::FILE* err);

}  // namespace kwini

#endif
