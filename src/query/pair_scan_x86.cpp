// The vector scanners of x86 processors: SSE2, which every processor that
// runs current 32-bit and 64-bit Windows has (32-bit builds compile this file
// with SSE2 allowed), and AVX2, used only where the processor and the system
// support it. Each loads the bytes at the two offsets for a block of
// positions, compares them with the two bytes, and keeps the positions where
// both compare equal. The last block is taken to end at the range's end and
// may overlap the block before it; positions already tested are shifted out.
#include "query/pair_scan.h"

#include <immintrin.h>

#include <cstdint>

namespace kwinifile {
namespace {

unsigned LowestBit(std::uint32_t mask) { return static_cast<unsigned>(__builtin_ctz(mask)); }

// Positions block .. block + 15 that pass, one bit each. Always inlined, so
// that no vector ever travels through memory as an argument.
__attribute__((always_inline)) inline std::uint32_t PassingInBlock16(const char* a, const char* b, std::size_t block, __m128i first,
                               __m128i second) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + block));
    const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + block));
    const __m128i both = _mm_and_si128(_mm_cmpeq_epi8(x, first), _mm_cmpeq_epi8(y, second));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(both));
}

std::size_t ScanPairsSse2(const char* text, std::size_t from, std::size_t to,
                          const BytePair& pair) {
    constexpr std::size_t kWidth = 16;
    if (to - from < kWidth) return ScanPairsScalar(text, from, to, pair);
    const char* a = text + pair.firstOffset;
    const char* b = text + pair.secondOffset;
    const __m128i first = _mm_set1_epi8(pair.first);
    const __m128i second = _mm_set1_epi8(pair.second);
    std::size_t at = from;
    for (; to - at >= 2 * kWidth; at += 2 * kWidth) {
        const std::uint32_t mask = PassingInBlock16(a, b, at, first, second) |
                                   PassingInBlock16(a, b, at + kWidth, first, second) << kWidth;
        if (mask != 0) return at + LowestBit(mask);
    }
    if (to - at >= kWidth) {
        const std::uint32_t mask = PassingInBlock16(a, b, at, first, second);
        if (mask != 0) return at + LowestBit(mask);
        at += kWidth;
    }
    if (at < to) {
        const std::size_t block = to - kWidth;
        const std::uint32_t mask = PassingInBlock16(a, b, block, first, second) >> (at - block);
        if (mask != 0) return at + LowestBit(mask);
    }
    return to;
}

__attribute__((always_inline, target("avx2"))) inline __m256i PassingInBlock32(
    const char* a, const char* b, std::size_t block, __m256i first, __m256i second) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + block));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + block));
    return _mm256_and_si256(_mm256_cmpeq_epi8(x, first), _mm256_cmpeq_epi8(y, second));
}

__attribute__((always_inline, target("avx2"))) inline std::uint32_t MaskOf(__m256i passing) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(passing));
}

__attribute__((target("avx2"))) std::size_t ScanPairsAvx2(const char* text, std::size_t from,
                                                          std::size_t to, const BytePair& pair) {
    constexpr std::size_t kWidth = 32;
    if (to - from < kWidth) return ScanPairsSse2(text, from, to, pair);
    const char* a = text + pair.firstOffset;
    const char* b = text + pair.secondOffset;
    const __m256i first = _mm256_set1_epi8(pair.first);
    const __m256i second = _mm256_set1_epi8(pair.second);
    std::size_t at = from;
    // Four blocks a round keep enough loads in flight to reach memory speed;
    // the round's masks are only looked at when one of them has a bit.
    for (; to - at >= 4 * kWidth; at += 4 * kWidth) {
        const __m256i p0 = PassingInBlock32(a, b, at, first, second);
        const __m256i p1 = PassingInBlock32(a, b, at + kWidth, first, second);
        const __m256i p2 = PassingInBlock32(a, b, at + 2 * kWidth, first, second);
        const __m256i p3 = PassingInBlock32(a, b, at + 3 * kWidth, first, second);
        const __m256i any = _mm256_or_si256(_mm256_or_si256(p0, p1), _mm256_or_si256(p2, p3));
        if (_mm256_testz_si256(any, any)) continue;
        if (const std::uint32_t mask = MaskOf(p0)) return at + LowestBit(mask);
        if (const std::uint32_t mask = MaskOf(p1)) return at + kWidth + LowestBit(mask);
        if (const std::uint32_t mask = MaskOf(p2)) return at + 2 * kWidth + LowestBit(mask);
        return at + 3 * kWidth + LowestBit(MaskOf(p3));
    }
    for (; to - at >= kWidth; at += kWidth) {
        const std::uint32_t mask = MaskOf(PassingInBlock32(a, b, at, first, second));
        if (mask != 0) return at + LowestBit(mask);
    }
    if (at < to) {
        const std::size_t block = to - kWidth;
        const std::uint32_t mask = MaskOf(PassingInBlock32(a, b, block, first, second)) >> (at - block);
        if (mask != 0) return at + LowestBit(mask);
    }
    return to;
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

}  // namespace

const PairScanner* UsablePairScanners(std::size_t* count) {
    static const PairScanner kAll[] = {
        {"avx2", ScanPairsAvx2}, {"sse2", ScanPairsSse2}, {"scalar", ScanPairsScalar}};
    static const bool avx2 = HasAvx2();
    *count = avx2 ? 3 : 2;
    return avx2 ? kAll : kAll + 1;
}

}  // namespace kwinifile
