// SPDX-License-Identifier: MIT
#include "counting_scheduling.h"

#include "platform/platform.h"

#include <atomic>
#include <utility>

namespace {

// The platform's own table, saved before the wrappers below take its place; they forward through
// it, since going through theScheduling would call them again.
kwinifile::platform::Scheduling native;
std::atomic<long> lockEntries{0};
std::atomic<bool> scripted{false};
std::function<void(int)> onPause;
int pauses = 0;
std::uint64_t scriptedMilliseconds = 0;

void EnterLock() {
    // Counted before the lock is held, so the counter has to be atomic and includes a thread still
    // waiting to enter.
    ++lockEntries;
    native.enterRegistryLock();
}

void Pause() {
    if (!scripted) return native.pauseBriefly();
    ++pauses;
    // The clock moves only after the step returns: during the third pause the step gets 3 while
    // Milliseconds() still gives 2.
    onPause(pauses);
    ++scriptedMilliseconds;
}

std::uint64_t Milliseconds() {
    return scripted ? scriptedMilliseconds : native.monotonicMilliseconds();
}

// Before main, so before the library's first call.
const bool schedulingCounted = [] {
    native = kwinifile::platform::theScheduling;
    kwinifile::platform::theScheduling = {EnterLock, native.leaveRegistryLock, Pause, Milliseconds};
    return true;
}();

}  // namespace

namespace kwinifile_test {

long RegistryLockEntries() { return lockEntries; }

std::uint64_t NativeMilliseconds() { return native.monotonicMilliseconds(); }

ScriptedPauses::ScriptedPauses(std::function<void(int pause)> step) {
    onPause = std::move(step);
    pauses = 0;
    scriptedMilliseconds = 0;
    // Set last, once the step, count and clock are ready for the hooks.
    scripted = true;
}

ScriptedPauses::~ScriptedPauses() {
    // Cleared before the step is dropped, because calling an empty std::function throws.
    scripted = false;
    onPause = nullptr;
}

int ScriptedPauses::Pauses() const { return pauses; }

}  // namespace kwinifile_test
