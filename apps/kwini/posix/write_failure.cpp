// SPDX-License-Identifier: MIT
#include "system.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace kwini {

void ReportFailedWrites() { std::signal(SIGPIPE, SIG_IGN); }

// errno may no longer be the failed write's by the time it is asked, so a
// pipe is also asked itself: one whose reader has gone polls as an error.
bool ReaderHasGone(int error) {
    pollfd output = {STDOUT_FILENO, POLLOUT, 0};
    return error == EPIPE || (poll(&output, 1, 0) == 1 && (output.revents & POLLERR));
}

void EndAsCatWould() {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE);
}

}  // namespace kwini
