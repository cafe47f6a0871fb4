// SPDX-License-Identifier: MIT
// Pausing, and the clock that bounds how long.
#include "platform/platform.h"

#include <time.h>

namespace kwinifile {
namespace platform {

// An interrupted sleep is simply a shorter pause.
void PauseBriefly() {
    const timespec millisecond = {0, 1000000};
    nanosleep(&millisecond, nullptr);
}

// CLOCK_MONOTONIC exists wherever POSIX threads do, so the call cannot fail.
std::uint64_t MonotonicMilliseconds() {
    timespec now = {0, 0};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace platform
}  // namespace kwinifile
