// SPDX-License-Identifier: MIT
// 16 positions at a time, on every x86-64 processor and every 32-bit one
// that runs current Windows.
#include "scan/kernel_list.h"

#include <immintrin.h>

#define KWINIFILE_KERNEL_TARGET __attribute__((target("sse2")))
#include "scan/generic_searches.inc"

namespace kwinifile {
namespace {

struct Sse2 {
    using Register = __m128i;
    using Bits = std::uint32_t;
    static constexpr std::size_t kWidth = 16;
    // Bit i of a Zeros result stands for byte i, so a bit index is already a byte offset.
    static constexpr unsigned kBitsPerByte = 1;
    static constexpr bool kJoins = false;
    static constexpr bool kMasks = false;

    // The unaligned load lets a scan start at any offset; all 16 bytes from at must be readable.
    KWINIFILE_KERNEL_INLINE static Register Load(const char* at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    }
    KWINIFILE_KERNEL_INLINE static Register Broadcast(char c) { return _mm_set1_epi8(c); }
    // A byte comes out zero only where x equals f and y equals s, so one Zeros call tests both
    // bytes of a pair.
    KWINIFILE_KERNEL_INLINE static Register Differs(Register x, Register f, Register y,
                                                    Register s) {
        return _mm_or_si128(_mm_xor_si128(x, f), _mm_xor_si128(y, s));
    }
    KWINIFILE_KERNEL_INLINE static Register Xor(Register x, Register y) {
        return _mm_xor_si128(x, y);
    }
    // Zero where either input is zero. The comparison must be unsigned: a signed minimum of 0 and
    // 0x80 would be 0x80 and lose the zero.
    KWINIFILE_KERNEL_INLINE static Register Min(Register x, Register y) {
        return _mm_min_epu8(x, y);
    }
    // Zero bytes become FF and their top bits are gathered: zeros at bytes 0 and 5 give 0x21. Bits
    // 16 and up stay clear.
    KWINIFILE_KERNEL_INLINE static Bits Zeros(Register x) {
        return static_cast<Bits>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128())));
    }
};

}  // namespace

const SearchKernel kSse2Kernel = MakeSearchKernel<VectorKernel<Sse2>>("sse2", kSse2, kSse2);

}  // namespace kwinifile
