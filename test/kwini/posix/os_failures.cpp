// SPDX-License-Identifier: MIT
#include "os_failures.h"

#include <cerrno>
#include <cstring>

namespace kwinifile_test {

std::string MissingFileMessage() { return std::strerror(ENOENT); }

std::string SharingViolationMessage() { return ""; }

// /dev/full opens normally but refuses each write as if the disk were full, so no directory is
// needed.
std::string FailingOutputPath(const std::string&) { return "/dev/full"; }

unsigned AnsiCodePage() { return 0; }

}  // namespace kwinifile_test
