/* SPDX-License-Identifier: MIT */
// How often a test repeats a race or a cycle. Under valgrind (tools/
// memcheck.py sets KWINIFILE_TEST_UNDER_VALGRIND) every step takes some
// fifty times as long, and threads that spin take turns with the one they
// wait for; under qemu, which runs a cross build's tests (ctest sets
// KWINIFILE_TEST_UNDER_EMULATION), some ten times as long. There a loop
// runs fewer rounds of the same calls, which reach the same code.
#ifndef KWINIFILE_TEST_SUPPORT_REPETITIONS_H
#define KWINIFILE_TEST_SUPPORT_REPETITIONS_H

#include <cstdlib>

namespace kwinifile_test {

inline int Repetitions(int natively, int slowed) {
    return std::getenv("KWINIFILE_TEST_UNDER_VALGRIND") != nullptr ||
                   std::getenv("KWINIFILE_TEST_UNDER_EMULATION") != nullptr
               ? slowed
               : natively;
}

}  // namespace kwinifile_test

#endif
