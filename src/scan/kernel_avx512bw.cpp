// SPDX-License-Identifier: MIT
// 64 positions at a time, where the processor and the system support
// AVX-512BW. One ternary-logic operation merges the two comparisons of a
// pair, and a mask register gives the zero bytes without a comparison.
#include "scan/kernel_list.h"

#include <immintrin.h>

#define KWINIFILE_KERNEL_TARGET __attribute__((target("avx512f,avx512bw")))
#include "scan/generic_searches.inc"

namespace kwinifile {
namespace {

struct Avx512Bw {
    using Register = __m512i;
    using Bits = std::uint64_t;
    static constexpr std::size_t kWidth = 64;

    KWINIFILE_KERNEL_INLINE static Register Load(const char* at) {
        return _mm512_loadu_si512(at);
    }
    KWINIFILE_KERNEL_INLINE static Register Broadcast(char c) { return _mm512_set1_epi8(c); }
    KWINIFILE_KERNEL_INLINE static Register Differs(Register x, Register f, Register y,
                                                    Register s) {
        // 0xF6 is a | (b ^ c) for the operands a, b, c.
        return _mm512_ternarylogic_epi64(_mm512_xor_si512(x, f), y, s, 0xF6);
    }
    KWINIFILE_KERNEL_INLINE static Register Xor(Register x, Register y) {
        return _mm512_xor_si512(x, y);
    }
    KWINIFILE_KERNEL_INLINE static Register Min(Register x, Register y) {
        return _mm512_min_epu8(x, y);
    }
    KWINIFILE_KERNEL_INLINE static Bits Zeros(Register x) {
        return static_cast<Bits>(_mm512_testn_epi8_mask(x, x));
    }
};

}  // namespace

// Its target implies AVX2, so it needs what the AVX2 kernel needs.
constexpr unsigned kNeeds = kSse2 | kAvx2 | kAvx512Bw;
const SearchKernel kAvx512BwKernel =
    MakeSearchKernel<VectorKernel<Avx512Bw>>("avx512bw", kNeeds, kNeeds | kFastWideStreaming);

}  // namespace kwinifile
