// SPDX-License-Identifier: MIT
// 64 positions at a time, where the processor and the system support
// AVX-512BW and AVX-512VBMI: the AVX-512BW kernel, with the bytes at the
// second offset joined from aligned vectors by one byte permutation (VBMI's
// two-table one), so that it streams a long text as fast as it scans one in
// the core's caches.
#include "scan/kernel_list.h"

#define KWINIFILE_KERNEL_TARGET __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#include "scan/generic_searches.inc"
#include "scan/avx512_vectors.h"

namespace kwinifile {
namespace {

struct Avx512Vbmi : Avx512Bw {
    static constexpr bool kJoins = true;

    // Byte i takes byte d + i of the two vectors one after the other.
    KWINIFILE_KERNEL_INLINE static Register JoinIndex(std::size_t d) {
        const Register places = _mm512_set_epi8(
            63, 62, 61, 60, 59, 58, 57, 56, 55, 54, 53, 52, 51, 50, 49, 48, 47, 46, 45, 44, 43, 42,
            41, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20,
            19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        return _mm512_add_epi8(places, _mm512_set1_epi8(static_cast<char>(d)));
    }
    KWINIFILE_KERNEL_INLINE static Register Join(Register x, Register y, Register index) {
        return _mm512_permutex2var_epi8(x, index, y);
    }
};

}  // namespace

// Joined loads do not straddle cache lines, so it streams at full speed on
// every processor: it needs nothing more for long texts.
constexpr unsigned kNeeds = kSse2 | kAvx2 | kAvx512Bw | kAvx512Vbmi;
const SearchKernel kAvx512VbmiKernel =
    MakeSearchKernel<VectorKernel<Avx512Vbmi>>("avx512vbmi", kNeeds, kNeeds);

}  // namespace kwinifile
