// SPDX-License-Identifier: MIT
#include "scan/kernel_dispatch.h"

namespace kwinifile {
namespace {

// The kernels of byPreference (count of them) whose needs features meets,
// in the same order, stored to usable; returns how many.
std::size_t UsableKernelsOf(const SearchKernel* const* byPreference, std::size_t count,
                            unsigned features, const SearchKernel** usable) {
    std::size_t usableCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // What is left of needs once the features are taken out is missing: needs 0b11 with
        // features 0b01 leaves 0b10, and the kernel is skipped.
        if ((byPreference[i]->needs & ~features) == 0) usable[usableCount++] = byPreference[i];
    }
    return usableCount;
}

}  // namespace

const SearchKernel& PreferredKernel(const SearchKernel* const* byPreference, std::size_t count,
                                    const Processor& processor, std::size_t length) {
    const bool longText = length >= processor.longTextBytes;
    // The last kernel is returned untested, so a choice is always made, but count must be at least
    // 1.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const SearchKernel& kernel = *byPreference[i];
        const unsigned needs = longText ? kernel.needsForLongTexts : kernel.needs;
        if ((needs & ~processor.features) == 0) return kernel;
    }
    return *byPreference[count - 1];
}

std::size_t UsableSearchKernels(const SearchKernel* (&usable)[kMaxKernels]) {
    // Tests the ordinary needs only, so a kernel passed over for long texts is still listed.
    return UsableKernelsOf(kKernelsByPreference, kKernelCount, ThisProcessor().features, usable);
}

ChosenKernels theChosenKernels;

const SearchKernel& ChooseSearchKernel(std::size_t length) {
    std::size_t longBytes = theChosenKernels.longTextBytes.load(std::memory_order_relaxed);
    if (longBytes == 0) {
        longBytes = ThisProcessor().longTextBytes;
        theChosenKernels.longTextBytes.store(longBytes, std::memory_order_relaxed);
    }
    // The same comparison as in PreferredKernel and BestSearchKernel; if they disagreed, a kernel
    // chosen for one class of length would be stored for the other.
    std::atomic<const SearchKernel*>& chosen =
        length >= longBytes ? theChosenKernels.forLongTexts : theChosenKernels.forShortTexts;
    const SearchKernel* kernel = chosen.load(std::memory_order_relaxed);
    // Each class is filled on its own: after a first short text, the first long one still finds
    // null here.
    if (kernel == nullptr) {
        kernel = &PreferredKernel(kKernelsByPreference, kKernelCount, ThisProcessor(), length);
        chosen.store(kernel, std::memory_order_relaxed);
    }
    return *kernel;
}

}  // namespace kwinifile
