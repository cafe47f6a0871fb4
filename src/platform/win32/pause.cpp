// SPDX-License-Identifier: MIT
// Pausing, and the clock that bounds how long. Sleep(1) lasts a whole timer
// tick, up to about 16 ms, which is why waits count time and not pauses.
#include "platform/platform.h"

#include <windows.h>

namespace kwinifile {
namespace platform {

void PauseBriefly() { Sleep(1); }

std::uint64_t MonotonicMilliseconds() { return GetTickCount64(); }

}  // namespace platform
}  // namespace kwinifile
