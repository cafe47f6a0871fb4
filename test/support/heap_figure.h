/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_TEST_SUPPORT_HEAP_FIGURE_H
#define KWINIFILE_TEST_SUPPORT_HEAP_FIGURE_H

namespace kwinifile_test {

// Whether HeapBytesInUse (os_services.h) sees this program's blocks: a
// sanitizer's allocator keeps them where the heap's own figure does not
// count them, and a test bounding that figure then bounds nothing.
bool HeapFigureSeesBlocks();

}  // namespace kwinifile_test

#endif
