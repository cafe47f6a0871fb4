/* SPDX-License-Identifier: MIT */
// Which kernel a search runs: the first of the kernel list (kernel_list.h)
// that the processor at hand can run, in the list's order of preference, and
// for a long text the first whose needs for long texts it meets.
//
// Why two choices. On a text that stays in the processor's caches, a
// kernel's speed is set by its instructions; on one that streams from
// beyond them, by how the processor feeds its loads, and on some processors
// loads that straddle cache lines then cost much more than aligned ones. Of
// a 512-bit kernel's loads at the filter's second offset, every one
// straddles, where half of a 256-bit kernel's do. So the AVX-512BW kernel
// needs kFastWideStreaming for long texts, and without it a long text goes
// to the AVX-512VBMI kernel, which joins those bytes from aligned loads, or
// else to the AVX2 kernel; kernel_list_x86.cpp says which processors have
// it and where a text becomes long there (Processor::longTextBytes). The
// choice never changes an answer, only its speed.
#ifndef KWINIFILE_SCAN_KERNEL_DISPATCH_H
#define KWINIFILE_SCAN_KERNEL_DISPATCH_H

#include "scan/kernel_list.h"
#include "scan/search_kernel.h"

#include <atomic>
#include <cstddef>

namespace kwinifile {

// The kernel of byPreference (count of them, the last needing nothing) for a
// text of length bytes on processor: the first whose needs, or for a long
// text its needs for long texts, processor's features meet.
const SearchKernel& PreferredKernel(const SearchKernel* const* byPreference, std::size_t count,
                                    const Processor& processor, std::size_t length);

// The kernels this processor can run, in order of preference: the scalar
// one always, and always last. They all give the same answers, and the tests
// run each of them. Returns how many were stored to usable.
std::size_t UsableSearchKernels(const SearchKernel* (&usable)[kMaxKernels]);

// What BestSearchKernel found, kept for every later call. Each value on its
// own needs no lock: threads that race at the first search find the same
// values and store them alike, and a kernel is constant data that no thread
// has to see being made, so relaxed order suffices. Zero and null until
// found. Here rather than hidden in the dispatch's file so that every query
// reads them inline, without a call.
struct ChosenKernels {
    std::atomic<std::size_t> longTextBytes{0};
    std::atomic<const SearchKernel*> forShortTexts{nullptr};
    std::atomic<const SearchKernel*> forLongTexts{nullptr};
};
extern ChosenKernels theChosenKernels;

// BestSearchKernel's first call for a text of length bytes: finds the kernel
// and stores it to theChosenKernels.
const SearchKernel& ChooseSearchKernel(std::size_t length);

// PreferredKernel of the kernel list on this processor for a text of length
// bytes (its NUL not counted), chosen at the first call for a short and for
// a long text; any thread may make those first calls, and every thread gets
// the same kernels.
inline const SearchKernel& BestSearchKernel(std::size_t length) {
    const std::size_t longBytes = theChosenKernels.longTextBytes.load(std::memory_order_relaxed);
    if (longBytes != 0) {
        const SearchKernel* kernel =
            (length >= longBytes ? theChosenKernels.forLongTexts : theChosenKernels.forShortTexts)
                .load(std::memory_order_relaxed);
        if (kernel != nullptr) return *kernel;
    }
    return ChooseSearchKernel(length);
}

}  // namespace kwinifile

#endif
