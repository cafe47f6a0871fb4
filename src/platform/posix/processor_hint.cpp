// SPDX-License-Identifier: MIT
// The processor hint on POSIX: glibc answers sched_getcpu from the kernel's
// restartable-sequence area, without a system call.
#include "platform/platform.h"

#include <sched.h>

namespace kwinifile {
namespace platform {

unsigned CurrentProcessorHint() {
    const int cpu = sched_getcpu();
    return cpu < 0 ? 0u : static_cast<unsigned>(cpu);
}

}  // namespace platform
}  // namespace kwinifile
