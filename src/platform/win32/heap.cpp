// SPDX-License-Identifier: MIT
// The process heap, straight from the system.
#include "platform/platform.h"

#include <windows.h>

namespace kwinifile {
namespace platform {
namespace {

void* AllocateBlock(std::size_t size) { return HeapAlloc(GetProcessHeap(), 0, size); }

// HeapFree documents no answer for a null block.
void ReleaseBlock(void* block) {
    if (block != nullptr) HeapFree(GetProcessHeap(), 0, block);
}

}  // namespace

Heap theHeap = {AllocateBlock, ReleaseBlock};

}  // namespace platform
}  // namespace kwinifile
