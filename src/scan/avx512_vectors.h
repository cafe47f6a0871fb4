/* SPDX-License-Identifier: MIT */
// The 512-bit vectors of the AVX-512 kernels, compiled for the target of
// the kernel's file that includes this after generic_searches.inc. One
// ternary-logic operation merges the two comparisons of a pair, and a mask
// register gives the zero bytes without a comparison.
#ifndef KWINIFILE_SCAN_AVX512_VECTORS_H
#define KWINIFILE_SCAN_AVX512_VECTORS_H

#include <immintrin.h>

#include <cstddef>
#include <cstdint>

namespace kwinifile {
namespace {

struct Avx512Bw {
    using Register = __m512i;
    using Bits = std::uint64_t;
    static constexpr std::size_t kWidth = 64;
    static constexpr unsigned kBitsPerByte = 1;
    static constexpr bool kJoins = false;
    static constexpr bool kMasks = true;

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
    // The bytes past size are masked off, and a masked-off byte is never
    // read, even where it lies on a page that cannot be read.
    KWINIFILE_KERNEL_INLINE static bool SameBytes(const char* x, const char* y,
                                                  std::size_t size) {
        const __mmask64 bytes = size >= kWidth ? ~__mmask64{0} : (__mmask64{1} << size) - 1;
        return _mm512_mask_cmpneq_epi8_mask(bytes, _mm512_maskz_loadu_epi8(bytes, x),
                                            _mm512_maskz_loadu_epi8(bytes, y)) == 0;
    }
};

}  // namespace
}  // namespace kwinifile

#endif
