/* SPDX-License-Identifier: MIT */
// Windows' own words for an error, for kwini's one-line messages.
#ifndef KWINI_WIN32_SYSTEM_MESSAGE_H
#define KWINI_WIN32_SYSTEM_MESSAGE_H

#include <string>
#include <windows.h>

namespace kwini {

// The system's message for code, in the ANSI code page, without its line
// end; "Windows error N" when it has none.
std::string SystemMessage(DWORD code);

}  // namespace kwini

#endif
