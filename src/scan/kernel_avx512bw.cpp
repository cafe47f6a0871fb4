// SPDX-License-Identifier: MIT
// 64 positions at a time, where the processor and the system support
// AVX-512BW.
#include "scan/kernel_list.h"

#define KWINIFILE_KERNEL_TARGET __attribute__((target("avx512f,avx512bw")))
#include "scan/generic_searches.inc"
#include "scan/avx512_vectors.h"

namespace kwinifile {

// Its target implies AVX2, so it needs what the AVX2 kernel needs.
constexpr unsigned kNeeds = kSse2 | kAvx2 | kAvx512Bw;
const SearchKernel kAvx512BwKernel =
    MakeSearchKernel<VectorKernel<Avx512Bw>>("avx512bw", kNeeds, kNeeds | kFastWideStreaming);

}  // namespace kwinifile
