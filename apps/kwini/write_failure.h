/* SPDX-License-Identifier: MIT */
// A write to standard output that fails must reach kwini as an error it can
// report, not end the process unseen.
#ifndef KWINI_WRITE_FAILURE_H
#define KWINI_WRITE_FAILURE_H

namespace kwini {

// POSIX: a write to a pipe nobody reads fails with EPIPE instead of killing
// the process with SIGPIPE. Windows: such writes fail already.
void ReportFailedWrites();

}  // namespace kwini

#endif
