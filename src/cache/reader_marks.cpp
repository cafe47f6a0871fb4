// SPDX-License-Identifier: MIT
#include "cache/reader_marks.h"

#include "platform/platform.h"

namespace kwinifile {

// The order of the steps is what keeps a query from reaching an entry that is
// freed: the registry unlinks, then turns the phase over, then looks at the
// counters; the query raises its counter, then looks at the phase, then
// reads links; all sequentially consistent. A query whose second look sees
// the phase of before the turn is counted there, and the entry is not freed
// before that counter falls; one that sees the phase after it sees the entry
// unlinked.
ReaderMarks::Counter& ReaderMarks::Enter() {
    Slot& slot = slots_[platform::CurrentProcessorHint() % kSlots];
    for (int tries = 0; tries < kSpinLimit; ++tries) {
        const std::uint32_t phase = phase_.load(std::memory_order_seq_cst) & 1u;
        Counter& counter = slot.readers[phase];
        counter.fetch_add(1, std::memory_order_seq_cst);
        if ((phase_.load(std::memory_order_seq_cst) & 1u) == phase) return counter;
        counter.fetch_sub(1, std::memory_order_release);
    }
    // Closes turn the phase over only with the lock held, and the next one
    // to take it sees this counter.
    platform::EnterRegistryLock();
    Counter& counter = slot.readers[phase_.load(std::memory_order_relaxed) & 1u];
    counter.fetch_add(1, std::memory_order_relaxed);
    platform::LeaveRegistryLock();
    return counter;
}

void ReaderMarks::Leave(Counter& counter) { counter.fetch_sub(1, std::memory_order_release); }

bool ReaderMarks::PreviousPhaseEnded() const {
    const std::uint32_t previous = (phase_.load(std::memory_order_relaxed) & 1u) ^ 1u;
    for (const Slot& slot : slots_) {
        int looks = 0;
        while (slot.readers[previous].load(std::memory_order_seq_cst) != 0) {
            if (++looks >= kSpinLimit) return false;
        }
    }
    return true;
}

void ReaderMarks::BeginPhase() { phase_.fetch_add(1, std::memory_order_seq_cst); }

}  // namespace kwinifile
