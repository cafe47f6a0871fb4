/* SPDX-License-Identifier: MIT */
// The library's registry lock, pauses and clock (platform::Scheduling) as
// the internal tests see them: the lock's entries are counted, and a test
// may run a close's wait on a clock of its own.
#ifndef KWINIFILE_TEST_INTERNAL_COUNTING_SCHEDULING_H
#define KWINIFILE_TEST_INTERNAL_COUNTING_SCHEDULING_H

#include <cstdint>
#include <functional>

namespace kwinifile_test {

// Times the registry lock has been entered since the program began.
long RegistryLockEntries();

// The platform's own clock of a close's wait, whatever a ScriptedPauses does.
std::uint64_t NativeMilliseconds();

// While one lives, the library's pauses do not sleep: each calls onPause
// with its number (1 for the first), then moves the library's clock on by
// one millisecond. One at a time, on one thread.
class ScriptedPauses {
public:
    explicit ScriptedPauses(std::function<void(int pause)> onPause);
    ~ScriptedPauses();
    ScriptedPauses(const ScriptedPauses&) = delete;
    ScriptedPauses& operator=(const ScriptedPauses&) = delete;

    // How many pauses the library has made since this began.
    int Pauses() const;
};

}  // namespace kwinifile_test

#endif
