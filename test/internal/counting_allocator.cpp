// SPDX-License-Identifier: MIT
#include "counting_allocator.h"

#include "platform/platform.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts and fails allocations for the whole program: the replaced operators and the library's
// heap all end in Allocate and Release, so they share one count and one failure switch. These
// atomics are constant-initialized, so they are ready for allocations made while other static
// objects are constructed.
std::atomic<long> live{0};
std::atomic<bool> failing{false};
std::atomic<int> successesLeft{0};
std::atomic<bool> failed{false};

void* Allocate(std::size_t size) noexcept {
    // The counter drops only while failing is set. After FailAllocationsAfter(2) it reads 2 and 1
    // for two successes, then 0, and the calls from there on fail.
    if (failing && successesLeft-- <= 0) {
        failed = true;
        return nullptr;
    }
    // malloc(0) may return null, which would look like a failed allocation.
    void* block = std::malloc(size ? size : 1);
    if (block) ++live;
    return block;
}

void Release(void* block) noexcept {
    if (!block) return;
    --live;
    std::free(block);
}

void* AllocateOrThrow(std::size_t size) {
    void* block = Allocate(size);
    if (!block) throw std::bad_alloc();
    return block;
}

// Before main, so before the library's first block.
const bool heapCounted = [] {
    kwinifile::platform::theHeap = {Allocate, Release};
    return true;
}();

}  // namespace

namespace kwinifile_test {

long LiveAllocations() { return live; }

void FailAllocationsAfter(int successes) {
    failed = false;
    successesLeft = successes;
    // Set last, so that no allocation is failed on the counter of an earlier run.
    failing = true;
}

bool StopFailingAllocations() {
    failing = false;
    return failed;
}

}  // namespace kwinifile_test

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
