// SPDX-License-Identifier: MIT
#include "write_failure.h"

namespace kwini {

void ReportFailedWrites() {}

}  // namespace kwini
