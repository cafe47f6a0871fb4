/* SPDX-License-Identifier: MIT */
// What kwini get and kwini int print on standard output.
#ifndef KWINI_GET_ANSWER_OUTPUT_H
#define KWINI_GET_ANSWER_OUTPUT_H

#include "command_line.h"

#include <cstdio>
#include <string>

namespace kwini {

// value (nullptr: nothing is printed), then a newline, or a NUL for -z;
// with --json instead {"schema", "file", "section", "key", "found",
// "value"}, "value" null when nothing is printed and a JSON number when
// number (int), else a string.
void PrintAnswer(const Command& command, bool found, const std::string* value, bool number,
                 std::FILE* out);

}  // namespace kwini

#endif
