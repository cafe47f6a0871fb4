/* SPDX-License-Identifier: MIT */
// The test program's own global operator new and delete, and the library's
// heap: they count live allocations and can be told to fail, so tests can
// show that every failed allocation is reported and nothing leaks.
#ifndef KWINIFILE_TEST_INTERNAL_COUNTING_ALLOCATOR_H
#define KWINIFILE_TEST_INTERNAL_COUNTING_ALLOCATOR_H

namespace kwinifile_test {

// Allocations made through operator new or the library's heap and not yet
// given back.
long LiveAllocations();

// Lets the next successes allocations through, then fails every one after.
void FailAllocationsAfter(int successes);

// Stops failing allocations; returns true when one was failed meanwhile.
bool StopFailingAllocations();

}  // namespace kwinifile_test

#endif
