/* SPDX-License-Identifier: MIT */
// A write to standard output that fails must reach kwini as an error it can
// report, not end the process unseen; a reader that has gone ends kwini as
// it ends cat. One implementation per platform (posix, win32).
#ifndef KWINI_WRITE_FAILURE_H
#define KWINI_WRITE_FAILURE_H

namespace kwini {

// POSIX: a write to a pipe nobody reads fails with EPIPE instead of killing
// the process with SIGPIPE at once, so that kwini's private files are
// removed first. Windows: such writes fail already.
void ReportFailedWrites();

// True when the failed write to standard output, whose errno is error,
// failed because its reader has gone (a closed pipe).
bool ReaderHasGone(int error);

// Ends kwini silently, as cat ends at a closed pipe: POSIX, by SIGPIPE;
// Windows, with status 141, the number a POSIX shell gives for that.
[[noreturn]] void EndAsCatWould();

}  // namespace kwini

#endif
