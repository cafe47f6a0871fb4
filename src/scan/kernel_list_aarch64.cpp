// SPDX-License-Identifier: MIT
// The kernels of 64-bit ARM processors: the Advanced SIMD one, then the
// scalar one.
#include "scan/kernel_list.h"

namespace kwinifile {

const SearchKernel* const kKernelsByPreference[] = {&kNeonKernel, &kScalarKernel};
const std::size_t kKernelCount = sizeof kKernelsByPreference / sizeof *kKernelsByPreference;
static_assert(sizeof kKernelsByPreference / sizeof *kKernelsByPreference <= kMaxKernels,
              "kMaxKernels holds every list");

// Advanced SIMD belongs to the base instruction set, which the whole library
// is compiled for, so every processor that runs the library has it. Its one
// kernel needs nothing more for a long text, so no text counts as long.
Processor ThisProcessor() { return Processor{kNeon, static_cast<std::size_t>(-1)}; }

}  // namespace kwinifile
