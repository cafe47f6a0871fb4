/* SPDX-License-Identifier: MIT */
// kwini get and kwini int: the library's own answers, through its exports.
#ifndef KWINI_GET_GET_COMMAND_H
#define KWINI_GET_GET_COMMAND_H

#include "command_line.h"
#include "kwinifile.hpp"
#include "system.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace kwini {

// Prints the value (get: with --default, TEXT when not found; int: as a
// number, or N) to out, then a newline or with -z a NUL; with --json one
// JSON object instead. Notes and a not-found message, one line each, go to
// err. Returns the exit status: 0 printed, 1 not found, 2 the file does not
// open.
int AnswerGet(const Command& command, std::FILE* out, std::FILE* err);
int AnswerInt(const Command& command, std::FILE* out, std::FILE* err);

// The file as the library opened it: under name, which for a stream is a
// private copy, kept while the command runs so that a key not found can be
// explained from the same bytes.
struct OpenedFile {
    std::unique_ptr<NewFile> copy;
    std::string name;
    std::optional<kwinifile::file> file;
};

// Opens command.file through the library (a stream by its private copy);
// false with one line on err when it cannot.
bool OpenForLibrary(const Command& command, OpenedFile* opened, std::FILE* err);

// What kwini says when the library does not open file: "kwini: cannot open
// FILE: " and the operating system's reason.
void ReportOpenFailure(const std::string& file, std::FILE* err);

}  // namespace kwini

#endif
