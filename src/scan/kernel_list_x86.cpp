// SPDX-License-Identifier: MIT
// The kernels of x86 processors, the widest first, and what the processor at
// hand offers them, from CPUID and the registers the system saves (XCR0).
#include "scan/kernel_list.h"

#include <cpuid.h>

#include <cstdint>

namespace kwinifile {

// The AVX-512BW kernel before the AVX-512VBMI one: in the core's caches the
// VBMI kernel's joined rounds save nothing (docs/benchmarks.md, the kernels
// measured by hand).
const SearchKernel* const kKernelsByPreference[] = {&kAvx512BwKernel, &kAvx512VbmiKernel,
                                                    &kAvx2Kernel, &kSse2Kernel, &kScalarKernel};
const std::size_t kKernelCount = sizeof kKernelsByPreference / sizeof *kKernelsByPreference;
static_assert(sizeof kKernelsByPreference / sizeof *kKernelsByPreference <= kMaxKernels,
              "kMaxKernels holds every list");

namespace {

constexpr std::uint32_t kAuthenticAmd = 0x68747541;  // "Auth", CPUID 0's EBX on AMD

// The register state the system saves on a switch, as XCR0 bits.
std::uint64_t SavedRegisterState() {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (static_cast<std::uint64_t>(high) << 32) | low;
}

// The instruction sets the processor has and the system saves the
// registers of: AVX's need the system's consent (OSXSAVE) and the SSE and
// AVX state saved (XCR0 bits 1 and 2), AVX-512's the mask and upper
// registers too (bits 5 to 7).
unsigned InstructionSets(unsigned maxLeaf) {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    __get_cpuid(1, &eax, &ebx, &ecx, &edx);
    unsigned sets = (edx & bit_SSE2) != 0 ? unsigned{kSse2} : 0u;
    if ((ecx & bit_OSXSAVE) == 0 || (ecx & bit_AVX) == 0 || maxLeaf < 7) return sets;
    const std::uint64_t saved = SavedRegisterState();
    if ((saved & 0x6) != 0x6) return sets;
    __cpuid_count(7, 0, eax, ebx, ecx, edx);
    if ((ebx & bit_AVX2) != 0) sets |= kAvx2;
    if ((ebx & bit_AVX512F) == 0 || (ebx & bit_AVX512BW) == 0 || (saved & 0xE0) != 0xE0)
        return sets;
    sets |= kAvx512Bw;
    if ((ecx & bit_AVX512VBMI) != 0) sets |= kAvx512Vbmi;
    return sets;
}

// On AMD processors straddling 512-bit loads are what a long text's search
// costs (docs/benchmarks.md, the kernels measured by hand, on family 1Ah);
// family 19h splits every 512-bit operation into two 256-bit halves, which
// makes a straddling load no cheaper. Other vendors' processors are taken
// to stream straddling loads at full speed.
bool StreamsWideVectorsAtFullSpeed(std::uint32_t vendor) { return vendor != kAuthenticAmd; }

// Where a text stops staying in the caches under other work: half the
// largest cache of the core, as the cache-parameter leaf (4, or 8000001Dh on
// AMD) reports it; half of 32 MiB, one chiplet's shared cache on current
// processors, where the leaf says nothing.
std::size_t LongTextBytes(std::uint32_t vendor, unsigned maxLeaf) {
    unsigned leaf = 4;
    if (vendor == kAuthenticAmd) {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        __cpuid(0x80000000, eax, ebx, ecx, edx);
        leaf = eax >= 0x8000001D ? 0x8000001D : 0;
    } else if (maxLeaf < 4) {
        leaf = 0;
    }
    std::size_t largest = 0;
    for (unsigned index = 0; leaf != 0 && index < 8; ++index) {
        unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
        __cpuid_count(leaf, index, eax, ebx, ecx, edx);
        if ((eax & 0x1F) == 0) break;  // no more caches
        const std::size_t ways = (ebx >> 22) + 1;
        const std::size_t partitions = ((ebx >> 12) & 0x3FF) + 1;
        const std::size_t lineBytes = (ebx & 0xFFF) + 1;
        const std::size_t sets = std::size_t{ecx} + 1;
        const std::size_t bytes = ways * partitions * lineBytes * sets;
        if (bytes > largest) largest = bytes;
    }
    return largest != 0 ? largest / 2 : std::size_t{16} << 20;
}

}  // namespace

Processor ThisProcessor() {
    unsigned maxLeaf = 0, vendor = 0, ecx = 0, edx = 0;
    if (__get_cpuid(0, &maxLeaf, &vendor, &ecx, &edx) == 0) {
        return Processor{0, static_cast<std::size_t>(-1)};  // a processor older than CPUID
    }
    unsigned features = InstructionSets(maxLeaf);
    if (StreamsWideVectorsAtFullSpeed(vendor)) features |= kFastWideStreaming;
    return Processor{features, LongTextBytes(vendor, maxLeaf)};
}

}  // namespace kwinifile
