/* SPDX-License-Identifier: MIT */
// The operating system's side of kwini's failures, one implementation per
// platform (posix, win32): the words it has for a refused open, and an
// output that every write fails on.
#ifndef KWINIFILE_TEST_KWINI_OS_FAILURES_H
#define KWINIFILE_TEST_KWINI_OS_FAILURES_H

#include <string>

namespace kwinifile_test {

// The text the platform gives for a missing file: strerror(ENOENT), or
// FormatMessage's text of ERROR_FILE_NOT_FOUND.
std::string MissingFileMessage();

// FormatMessage's text of ERROR_SHARING_VIOLATION; empty on POSIX.
std::string SharingViolationMessage();

// A path that, given to RunWithOutputFiles as the output, makes every write
// to standard output fail: /dev/full, or on Windows a path that cannot be
// created (the child then has no standard output at all).
std::string FailingOutputPath(const std::string& directory);

// The process's ANSI code page (1252, 932); 0 on POSIX, where text is UTF-8.
unsigned AnsiCodePage();

}  // namespace kwinifile_test

#endif
