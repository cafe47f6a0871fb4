// SPDX-License-Identifier: MIT
// Processors without a vector kernel of their own scan a byte at a time.
#include "scan/kernel_list.h"

namespace kwinifile {

const SearchKernel* const kKernelsByPreference[] = {&kScalarKernel};
const std::size_t kKernelCount = sizeof kKernelsByPreference / sizeof *kKernelsByPreference;

// With one kernel, no text is long enough to need another.
Processor ThisProcessor() { return Processor{0, static_cast<std::size_t>(-1)}; }

}  // namespace kwinifile
