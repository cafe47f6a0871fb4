// SPDX-License-Identifier: MIT
// The C runtime's heap.
#include "platform/platform.h"

#include <cstdlib>

namespace kwinifile {
namespace platform {
namespace {

void* AllocateBlock(std::size_t size) { return std::malloc(size); }

void ReleaseBlock(void* block) { std::free(block); }

}  // namespace

Heap theHeap = {AllocateBlock, ReleaseBlock};

}  // namespace platform
}  // namespace kwinifile
