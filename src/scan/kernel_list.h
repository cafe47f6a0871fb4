/* SPDX-License-Identifier: MIT */
// Every kernel the library has, and the ones built for the target processor
// in order of preference: one list for each processor family, chosen by the
// build (kernel_list_x86.cpp, kernel_list_aarch64.cpp,
// kernel_list_portable.cpp). Which of them the
// processor at hand runs is the dispatch's business (kernel_dispatch.h).
#ifndef KWINIFILE_SCAN_KERNEL_LIST_H
#define KWINIFILE_SCAN_KERNEL_LIST_H

#include "scan/search_kernel.h"

#include <cstddef>

namespace kwinifile {

// On every processor; needs nothing, so it is always usable, and it comes
// last in every list.
extern const SearchKernel kScalarKernel;

// On x86 only.
extern const SearchKernel kSse2Kernel;
extern const SearchKernel kAvx2Kernel;
extern const SearchKernel kAvx512BwKernel;
extern const SearchKernel kAvx512VbmiKernel;

// On 64-bit ARM only.
extern const SearchKernel kNeonKernel;

// The most kernels any list holds.
constexpr std::size_t kMaxKernels = 5;

// The kernels of the target processor's family, the preferred first.
// Constant: the table is made before any code runs, so no call has to wait
// for it.
extern const SearchKernel* const kKernelsByPreference[];
extern const std::size_t kKernelCount;

// What the processor at hand offers the kernels.
struct Processor {
    unsigned features;          // ProcessorFeature bits
    std::size_t longTextBytes;  // where a text stops staying in its caches
};

// Asks the processor on every call, so callers keep the answer; never fails.
Processor ThisProcessor();

}  // namespace kwinifile

#endif
