#include "cache/reader_marks.h"

#include "platform/platform.h"

#include <thread>

namespace kwinifile {

// The order of the raise and the look at the flag here, and of the flag and
// the look at the counters in BeginExclusive, is what keeps a query and a
// writer from both going ahead: each writes first and reads second, all
// sequentially consistent, so at least one of them sees the other.
ReaderMarks::Slot& ReaderMarks::Enter() {
    Slot& slot = slots_[platform::CurrentProcessorHint() % kSlots];
    slot.readers.fetch_add(1, std::memory_order_seq_cst);
    if (!writing_.load(std::memory_order_seq_cst)) return slot;
    slot.readers.fetch_sub(1, std::memory_order_release);
    // A writer holds the lock from before it raises the flag until after it
    // lowers it, so once the lock is had no writer is at work, and the next
    // one to take the lock sees this counter.
    platform::EnterRegistryLock();
    slot.readers.fetch_add(1, std::memory_order_relaxed);
    platform::LeaveRegistryLock();
    return slot;
}

void ReaderMarks::Leave(Slot& slot) { slot.readers.fetch_sub(1, std::memory_order_release); }

bool ReaderMarks::AnyReader() const {
    for (const Slot& slot : slots_) {
        if (slot.readers.load(std::memory_order_seq_cst) != 0) return true;
    }
    return false;
}

void ReaderMarks::BeginExclusive() {
    writing_.store(true, std::memory_order_seq_cst);
    // The queries to wait for are short and already running; giving the
    // processor away lets one that was preempted finish.
    while (AnyReader()) std::this_thread::yield();
}

void ReaderMarks::EndExclusive() { writing_.store(false, std::memory_order_release); }

}  // namespace kwinifile
