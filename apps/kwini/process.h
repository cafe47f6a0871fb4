/* SPDX-License-Identifier: MIT */
// What kwini needs of its process, one implementation per platform (posix,
// win32), chosen by the build.
#ifndef KWINI_PROCESS_H
#define KWINI_PROCESS_H

namespace kwini {

// Makes standard input, output and error pass bytes unchanged (no CR LF to
// LF or back), so that files read and values print exactly.
void UseBinaryStreams();

// True when standard error is a terminal that a person watches.
bool ErrorsGoToTerminal();

}  // namespace kwini

#endif
