// SPDX-License-Identifier: MIT
#include "write_failure.h"

#include <csignal>

namespace kwini {

void ReportFailedWrites() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace kwini
