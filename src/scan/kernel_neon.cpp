// SPDX-License-Identifier: MIT
// 16 positions at a time, on every 64-bit ARM processor (Advanced SIMD is
// part of its base instruction set). With no instruction that gathers one
// bit of each byte, a comparison's bytes are narrowed to four bits each by
// one shift: Zeros gives a nibble for each byte.
#include "scan/kernel_list.h"

#include <arm_neon.h>

// The base instruction set is the target; "w" is a vector register there.
#define KWINIFILE_KERNEL_TARGET
#define KWINIFILE_KERNEL_VECTOR_OPERAND "+w"
#include "scan/generic_searches.inc"

namespace kwinifile {
namespace {

struct Neon {
    using Register = uint8x16_t;
    using Bits = std::uint64_t;
    static constexpr std::size_t kWidth = 16;
    static constexpr unsigned kBitsPerByte = 4;
    static constexpr bool kJoins = false;
    static constexpr bool kMasks = false;

    KWINIFILE_KERNEL_INLINE static Register Load(const char* at) {
        return vld1q_u8(reinterpret_cast<const std::uint8_t*>(at));
    }
    KWINIFILE_KERNEL_INLINE static Register Broadcast(char c) {
        return vdupq_n_u8(static_cast<std::uint8_t>(c));
    }
    KWINIFILE_KERNEL_INLINE static Register Differs(Register x, Register f, Register y,
                                                    Register s) {
        return vorrq_u8(veorq_u8(x, f), veorq_u8(y, s));
    }
    KWINIFILE_KERNEL_INLINE static Register Xor(Register x, Register y) { return veorq_u8(x, y); }
    KWINIFILE_KERNEL_INLINE static Register Min(Register x, Register y) { return vminq_u8(x, y); }
    // Each 16-bit lane's two bytes of 0 or FF, shifted right by four and
    // narrowed to 8 bits, keep the upper half of the first byte and the lower
    // half of the second: byte i of x becomes bits 4i to 4i + 3.
    KWINIFILE_KERNEL_INLINE static Bits Zeros(Register x) {
        const uint8x8_t nibbles = vshrn_n_u16(vreinterpretq_u16_u8(vceqzq_u8(x)), 4);
        return vget_lane_u64(vreinterpret_u64_u8(nibbles), 0);
    }
};

}  // namespace

const SearchKernel kNeonKernel = MakeSearchKernel<VectorKernel<Neon>>("neon", kNeon, kNeon);

}  // namespace kwinifile
