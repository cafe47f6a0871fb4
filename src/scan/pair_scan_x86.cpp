// The vector scanners of x86 processors: SSE2, which every processor that
// runs current 32-bit and 64-bit Windows has (32-bit builds compile this file
// with SSE2 allowed), and AVX2, used only where the processor and the system
// support it. Each loads the bytes at the two offsets for a block of
// positions, compares them with the two bytes, and keeps the positions where
// both compare equal. The last block is taken to end at the range's end and
// may overlap the block before it; positions already tested are shifted out.
#include "scan/pair_scan.h"

#include <immintrin.h>

#include <cstdint>

namespace kwinifile {
namespace {

unsigned LowestBit(std::uint32_t mask) { return static_cast<unsigned>(__builtin_ctz(mask)); }

// Positions block .. block + 15 that pass, one bit each. Always inlined, so
// that no vector ever travels through memory as an argument.
__attribute__((always_inline)) inline std::uint32_t PassingInBlock16(const char* a, const char* b,
                                                                     std::size_t block,
                                                                     __m128i first,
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

// The NUL scans take the least byte of several blocks at once, which is zero
// exactly when one of them holds a NUL: one load and one operation a block.
__attribute__((always_inline)) inline bool HasNul16(const char* bytes) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128())) != 0;
}

std::size_t FindNulSse2(const char* bytes, std::size_t size) {
    constexpr std::size_t kWidth = 16;
    std::size_t at = 0;
    for (; size - at >= 4 * kWidth; at += 4 * kWidth) {
        const auto load = [&](std::size_t i) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + i * kWidth));
        };
        const __m128i least =
            _mm_min_epu8(_mm_min_epu8(load(0), load(1)), _mm_min_epu8(load(2), load(3)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())) != 0) break;
    }
    for (; size - at >= kWidth && !HasNul16(bytes + at); at += kWidth) {
    }
    return at + FindNulScalar(bytes + at, size - at);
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
        const std::uint32_t mask =
            MaskOf(PassingInBlock32(a, b, block, first, second)) >> (at - block);
        if (mask != 0) return at + LowestBit(mask);
    }
    return to;
}

__attribute__((always_inline, target("avx2"))) inline __m256i Least2(const __m256i* block) {
    return _mm256_min_epu8(_mm256_loadu_si256(block), _mm256_loadu_si256(block + 1));
}

__attribute__((target("avx2"))) std::size_t FindNulAvx2(const char* bytes, std::size_t size) {
    constexpr std::size_t kWidth = 32;
    std::size_t at = 0;
    // Eight blocks a round, to keep as many loads in flight as memory allows.
    for (; size - at >= 8 * kWidth; at += 8 * kWidth) {
        const __m256i* block = reinterpret_cast<const __m256i*>(bytes + at);
        const __m256i least =
            _mm256_min_epu8(_mm256_min_epu8(Least2(block), Least2(block + 2)),
                            _mm256_min_epu8(Least2(block + 4), Least2(block + 6)));
        if (MaskOf(_mm256_cmpeq_epi8(least, _mm256_setzero_si256())) != 0) break;
    }
    return at + FindNulSse2(bytes + at, size - at);
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

}  // namespace

const PairScanner* UsablePairScanners(std::size_t* count) {
    static const PairScanner kAll[] = {{"avx2", ScanPairsAvx2, FindNulAvx2},
                                       {"sse2", ScanPairsSse2, FindNulSse2},
                                       {"scalar", ScanPairsScalar, FindNulScalar}};
    static const bool avx2 = HasAvx2();
    *count = avx2 ? 3 : 2;
    return avx2 ? kAll : kAll + 1;
}

}  // namespace kwinifile
