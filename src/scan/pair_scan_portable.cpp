// SPDX-License-Identifier: MIT
// Processors without a vector kernel of their own scan a byte at a time.
#include "scan/pair_scan.h"
#include "scan/search_kernels.h"

namespace kwinifile {

const SearchKernel* UsableSearchKernels(std::size_t* count) {
    *count = 1;
    return &kScalarKernel;
}

}  // namespace kwinifile
