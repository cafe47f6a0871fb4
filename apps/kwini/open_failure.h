/* SPDX-License-Identifier: MIT */
// Why a file did not open, in the operating system's words. Asked only
// after the library refused the file: the library tells no reason, and the
// platform's own calls on the same name find it.
#ifndef KWINI_OPEN_FAILURE_H
#define KWINI_OPEN_FAILURE_H

#include <string>

namespace kwini {

// One phrase for "kwini: cannot open FILE: ...", e.g. "No such file or
// directory", "Is a directory", or on Windows the system's message for the
// error that opening the file gives. Never opens a FIFO or a device in a way
// that could wait.
std::string OpenFailureReason(const std::string& file);

}  // namespace kwini

#endif
