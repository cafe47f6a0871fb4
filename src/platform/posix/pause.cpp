// SPDX-License-Identifier: MIT
#include "platform/platform.h"

#include <time.h>

namespace kwinifile {
namespace platform {

// An interrupted sleep is simply a shorter pause.
void PauseBriefly() {
    const timespec millisecond = {0, 1000000};
    nanosleep(&millisecond, nullptr);
}

}  // namespace platform
}  // namespace kwinifile
