// SPDX-License-Identifier: MIT
// The kernels of x86 processors: AVX-512BW and AVX2 where the processor and
// the system support them, SSE2 always (see search_kernels.h), and the scalar
// kernel, which the tests hold the others to.
#include "scan/pair_scan.h"
#include "scan/search_kernels.h"

namespace kwinifile {
namespace {

// How many of the widest kernels this processor cannot run.
std::size_t UnusableKernels() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw")) return 0;
    return __builtin_cpu_supports("avx2") ? 1 : 2;
}

}  // namespace

const SearchKernel* UsableSearchKernels(std::size_t* count) {
    static const SearchKernel kAll[] = {kAvx512BwKernel, kAvx2Kernel, kSse2Kernel, kScalarKernel};
    static const std::size_t unusable = UnusableKernels();
    *count = sizeof kAll / sizeof *kAll - unusable;
    return kAll + unusable;
}

}  // namespace kwinifile
