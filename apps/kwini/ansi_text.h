/* SPDX-License-Identifier: MIT */
// Text in the process's ANSI code page, for output that must be UTF-8.
#ifndef KWINI_ANSI_TEXT_H
#define KWINI_ANSI_TEXT_H

#include <string>

namespace kwini {

// Puts bytes, read as text of the process's ANSI code page, into utf8 as
// UTF-8. False, with utf8 unchanged, when the bytes are no text of that code
// page, or where there is no ANSI code page (POSIX: text there is UTF-8).
bool AnsiToUtf8(const std::string& bytes, std::string* utf8);

}  // namespace kwini

#endif
