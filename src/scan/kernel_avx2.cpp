// SPDX-License-Identifier: MIT
// 32 positions at a time, where the processor and the system support AVX2.
#include "scan/kernel_list.h"

#include <immintrin.h>

#define KWINIFILE_KERNEL_TARGET __attribute__((target("avx2")))
#include "scan/generic_searches.inc"

namespace kwinifile {
namespace {

struct Avx2 {
    using Register = __m256i;
    using Bits = std::uint32_t;
    static constexpr std::size_t kWidth = 32;
    static constexpr unsigned kBitsPerByte = 1;
    static constexpr bool kJoins = false;
    static constexpr bool kMasks = false;

    KWINIFILE_KERNEL_INLINE static Register Load(const char* at) {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    }
    KWINIFILE_KERNEL_INLINE static Register Broadcast(char c) { return _mm256_set1_epi8(c); }
    // A byte of the result is zero only where x equals f and y equals s, so one zero test answers
    // for both comparisons: differences of 0x00 and 0x20 merge to 0x20, no match.
    KWINIFILE_KERNEL_INLINE static Register Differs(Register x, Register f, Register y,
                                                    Register s) {
        return _mm256_or_si256(_mm256_xor_si256(x, f), _mm256_xor_si256(y, s));
    }
    KWINIFILE_KERNEL_INLINE static Register Xor(Register x, Register y) {
        return _mm256_xor_si256(x, y);
    }
    // Unsigned, so a result byte is zero exactly when either input byte is; a signed minimum would
    // let 0x80 hide a zero.
    KWINIFILE_KERNEL_INLINE static Register Min(Register x, Register y) {
        return _mm256_min_epu8(x, y);
    }
    // Bit i stands for byte i: zero bytes at 0 and 5 give 0x21.
    KWINIFILE_KERNEL_INLINE static Bits Zeros(Register x) {
        return static_cast<Bits>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(x, _mm256_setzero_si256())));
    }
};

}  // namespace

constexpr unsigned kNeeds = kSse2 | kAvx2;
// Long texts need nothing more, so both sets of needs are equal.
const SearchKernel kAvx2Kernel = MakeSearchKernel<VectorKernel<Avx2>>("avx2", kNeeds, kNeeds);

}  // namespace kwinifile
