/* SPDX-License-Identifier: MIT */
// Every kernel the library has; which of them a processor can run is
// UsableSearchKernels' business (pair_scan.h).
#ifndef KWINIFILE_SCAN_SEARCH_KERNELS_H
#define KWINIFILE_SCAN_SEARCH_KERNELS_H

#include "scan/pair_scan.h"

namespace kwinifile {

// On every processor.
extern const SearchKernel kScalarKernel;

// On x86 only: SSE2, which every processor that runs current 32-bit and
// 64-bit Windows has, and AVX2 and AVX-512BW, which need asking.
extern const SearchKernel kSse2Kernel;
extern const SearchKernel kAvx2Kernel;
extern const SearchKernel kAvx512BwKernel;

}  // namespace kwinifile

#endif
