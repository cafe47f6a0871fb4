// SPDX-License-Identifier: MIT
#include "cache/reader_marks.h"

#include "platform/platform.h"

namespace kwinifile {
namespace {

constexpr std::uintptr_t kWatched = 1;

}  // namespace

// The order of the steps and why each is sequentially consistent is in
// reader_marks.h.
ReaderMarks::Place ReaderMarks::Enter() {
    Slot& slot = slots_[platform::CurrentProcessorHint() % kSlots];
    for (int tries = 0; tries < kSpinLimit; ++tries) {
        const std::uint32_t phase = phase_.load(std::memory_order_seq_cst) & 1u;
        slot.readers[phase].fetch_add(1, std::memory_order_seq_cst);
        if ((phase_.load(std::memory_order_seq_cst) & 1u) == phase) return {&slot, phase};
        // A registry that began waiting for this phase between the raise
        // and this lower may have seen the raise.
        Leave({&slot, phase});
    }
    // Closes turn the phase over only with the lock held, and the next one
    // to take it sees this counter.
    platform::EnterRegistryLock();
    const std::uint32_t phase = phase_.load(std::memory_order_relaxed) & 1u;
    slot.readers[phase].fetch_add(1, std::memory_order_relaxed);
    platform::LeaveRegistryLock();
    return {&slot, phase};
}

void ReaderMarks::Leave(Place place) {
    place.slot->readers[place.phase].fetch_sub(1, std::memory_order_seq_cst);
    if (waitingFor_.load(std::memory_order_seq_cst) == place.phase + 1)
        freeable_.store(true, std::memory_order_seq_cst);
}

ReaderMarks::Pin* ReaderMarks::PinEntry(Place place, const void* entry) {
    for (Pin& pin : place.slot->pins) {
        std::uintptr_t free = 0;
        if (pin.load(std::memory_order_relaxed) == 0 &&
            pin.compare_exchange_strong(free, reinterpret_cast<std::uintptr_t>(entry),
                                        std::memory_order_seq_cst)) {
            return &pin;
        }
    }
    return nullptr;
}

void ReaderMarks::Unpin(Pin* pin) {
    if ((pin->exchange(0, std::memory_order_seq_cst) & kWatched) != 0)
        freeable_.store(true, std::memory_order_seq_cst);
}

bool ReaderMarks::CountersAllZero(std::uint32_t phase, int looks) const {
    for (const Slot& slot : slots_) {
        for (int look = 1; slot.readers[phase].load(std::memory_order_seq_cst) != 0; ++look) {
            if (look >= looks) return false;
        }
    }
    return true;
}

bool ReaderMarks::PreviousPhaseEnded() {
    const std::uint32_t previous = (phase_.load(std::memory_order_relaxed) & 1u) ^ 1u;
    // Mostly the phase ends within the few microseconds looked for, and
    // saying that one waits would write the line that every query reads,
    // and have the queries ending meanwhile leave notes, for nothing.
    if (CountersAllZero(previous, kSpinLimit)) return true;
    // Before the last scan, so that a query lowering a counter after that
    // scan looked at it sees that someone waits.
    waitingFor_.store(previous + 1, std::memory_order_seq_cst);
    return CountersAllZero(previous, 1);
}

void ReaderMarks::BeginPhase() { phase_.fetch_add(1, std::memory_order_seq_cst); }

bool ReaderMarks::Pinned(const void* entry) {
    const auto pinned = reinterpret_cast<std::uintptr_t>(entry);
    bool held = false;
    for (Slot& slot : slots_) {
        for (Pin& pin : slot.pins) {
            std::uintptr_t seen = pin.load(std::memory_order_seq_cst);
            // Flagged in place: a reader clearing the pin meanwhile makes
            // the exchange fail, and then the pin no longer holds it.
            while ((seen & ~kWatched) == pinned &&
                   !pin.compare_exchange_weak(seen, pinned | kWatched, std::memory_order_seq_cst)) {
            }
            if ((seen & ~kWatched) == pinned) held = true;
        }
    }
    return held;
}

}  // namespace kwinifile
