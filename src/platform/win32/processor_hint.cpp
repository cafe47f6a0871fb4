// SPDX-License-Identifier: MIT
// The processor hint on Windows: a hash of the thread's id, which the thread
// block holds. GetCurrentProcessorNumber would spread threads better, but
// under Wine each call is a trip to the kernel that costs more than a query.
#include "platform/platform.h"

#include <windows.h>

namespace kwinifile {
namespace platform {

// Fibonacci hashing: ids that differ only in their low bits, as the ids of
// threads started together do, land far apart in the high bits kept.
unsigned CurrentProcessorHint() {
    return static_cast<unsigned>((static_cast<std::uint32_t>(GetCurrentThreadId()) * 2654435761u) >>
                                 24);
}

}  // namespace platform
}  // namespace kwinifile
