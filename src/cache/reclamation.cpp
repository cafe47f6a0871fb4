// SPDX-License-Identifier: MIT
// The order of the steps and why each is sequentially consistent is in
// reclamation.h.
#include "cache/reclamation.h"

#include "cache/registry_lock.h"
#include "platform/platform.h"

namespace kwinifile {
namespace {

constexpr std::uintptr_t kWatched = 1;

// Puts the list that starts at entry in front of list.
void Prepend(Reclamation::Retired* entry, Reclamation::Retired** list) {
    if (entry == nullptr) return;
    Reclamation::Retired* tail = entry;
    while (tail->nextRetired != nullptr) tail = tail->nextRetired;
    tail->nextRetired = *list;
    *list = entry;
}

}  // namespace

Reclamation::Hold::Hold(Reclamation& reclamation) : reclamation_(reclamation) {
    if (reclamation.Freeable()) reclamation.FreeWhatWaits();
    Rewalk();
}

Reclamation::Hold::~Hold() {
    if (pin_ != nullptr) reclamation_.Unpin(pin_);
    if (overflowed_ != nullptr) reclamation_.EndOverflowHold(overflowed_);
    if (walking_) reclamation_.Leave(*slot_, phase_);
}

void Reclamation::Hold::Rewalk() {
    if (pin_ != nullptr) {
        reclamation_.Unpin(pin_);
        pin_ = nullptr;
    }
    if (overflowed_ != nullptr) {
        reclamation_.EndOverflowHold(overflowed_);
        overflowed_ = nullptr;
    }
    if (!walking_) {
        slot_ = &reclamation_.Enter(&phase_);
        walking_ = true;
    }
}

void Reclamation::Hold::EndWalk() {
    reclamation_.Leave(*slot_, phase_);
    walking_ = false;
}

// Pinned or counted before the walk is left, so that the grace period that
// ends with the walk finds the pin or the count.
void Reclamation::Hold::Found(Retired* entry, bool pin) {
    if (entry != nullptr && !pin) return;
    if (entry != nullptr) {
        pin_ = reclamation_.PinEntry(*slot_, entry);
        if (pin_ == nullptr) {
            entry->overflowHolds.fetch_add(2, std::memory_order_seq_cst);
            overflowed_ = entry;
        }
    }
    EndWalk();
}

Reclamation::Slot& Reclamation::Enter(std::uint32_t* phase) {
    Slot& slot = slots_[platform::CurrentProcessorHint() & slotMask_];
    for (int tries = 0; tries < spinLimit_; ++tries) {
        *phase = phase_.load(std::memory_order_seq_cst) & 1u;
        slot.readers[*phase].fetch_add(1, std::memory_order_seq_cst);
        if ((phase_.load(std::memory_order_seq_cst) & 1u) == *phase) return slot;
        // A reclaimer that began waiting for this phase between the raise
        // and this lower may have seen the raise.
        Leave(slot, *phase);
    }
    // The phase is turned over only with the lock held, and the next one to
    // take it sees this counter.
    platform::EnterRegistryLock();
    *phase = phase_.load(std::memory_order_relaxed) & 1u;
    slot.readers[*phase].fetch_add(1, std::memory_order_relaxed);
    platform::LeaveRegistryLock();
    return slot;
}

void Reclamation::Leave(Slot& slot, std::uint32_t phase) {
    slot.readers[phase].fetch_sub(1, std::memory_order_seq_cst);
    if (waitingFor_.load(std::memory_order_seq_cst) == phase + 1)
        freeable_.store(true, std::memory_order_seq_cst);
}

Reclamation::Pin* Reclamation::PinEntry(Slot& slot, const Retired* entry) {
    for (Pin& pin : slot.pins) {
        std::uintptr_t free = 0;
        if (pin.load(std::memory_order_relaxed) == 0 &&
            pin.compare_exchange_strong(free, reinterpret_cast<std::uintptr_t>(entry),
                                        std::memory_order_seq_cst)) {
            return &pin;
        }
    }
    return nullptr;
}

void Reclamation::Unpin(Pin* pin) {
    if ((pin->exchange(0, std::memory_order_seq_cst) & kWatched) != 0)
        freeable_.store(true, std::memory_order_seq_cst);
}

void Reclamation::EndOverflowHold(Retired* entry) {
    if ((entry->overflowHolds.fetch_sub(2, std::memory_order_seq_cst) & kWatched) != 0)
        freeable_.store(true, std::memory_order_seq_cst);
}

void Reclamation::ForgetFreeable() {
    if (freeable_.load(std::memory_order_relaxed)) freeable_.store(false, std::memory_order_seq_cst);
}

bool Reclamation::CountersAllZero(std::uint32_t phase, int looks) const {
    for (const Slot& slot : slots_) {
        for (int look = 1; slot.readers[phase].load(std::memory_order_seq_cst) != 0; ++look) {
            if (look >= looks) return false;
        }
    }
    return true;
}

bool Reclamation::PreviousPhaseEnded() {
    const std::uint32_t previous = (phase_.load(std::memory_order_relaxed) & 1u) ^ 1u;
    // Mostly the phase ends within the few microseconds looked for, and
    // saying that one waits would write the line that every query reads,
    // and have the queries ending meanwhile leave notes, for nothing.
    if (CountersAllZero(previous, spinLimit_)) return true;
    // Before the last scan, so that a query lowering a counter after that
    // scan looked at it sees that someone waits.
    waitingFor_.store(previous + 1, std::memory_order_seq_cst);
    return CountersAllZero(previous, 1);
}

void Reclamation::StopWaiting() {
    if (waitingFor_.load(std::memory_order_relaxed) != 0) waitingFor_.store(0, std::memory_order_seq_cst);
}

bool Reclamation::Pinned(Retired* entry) {
    const auto pinned = reinterpret_cast<std::uintptr_t>(entry);
    // No query can reach the entry any more, so the count only falls, and
    // the flag, once set, stays for the hold that ends last.
    bool held = entry->overflowHolds.fetch_or(kWatched, std::memory_order_seq_cst) > kWatched;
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

void Reclamation::Retire(Retired* entry, std::size_t bytes) {
    entry->bytes = bytes;
    entry->nextRetired = retiredThisPhase_;
    retiredThisPhase_ = entry;
    bytesInGrace_ += bytes;
}

Reclamation::Retired* Reclamation::TakeFreeable() {
    // First, so that a query ending while the counters and pins are looked
    // at leaves the note for the next call.
    ForgetFreeable();
    Retired* graced = nullptr;
    // Twice at most: once to end the grace period of what waited from
    // before and begin a phase for what was retired since, once more to end
    // that too when the queries that were walking have ended meanwhile.
    while ((retiredBefore_ != nullptr || retiredThisPhase_ != nullptr) && PreviousPhaseEnded()) {
        Prepend(retiredBefore_, &graced);
        retiredBefore_ = nullptr;
        if (retiredThisPhase_ == nullptr) break;
        retiredBefore_ = retiredThisPhase_;
        retiredThisPhase_ = nullptr;
        phase_.fetch_add(1, std::memory_order_seq_cst);
    }
    if (retiredBefore_ == nullptr && retiredThisPhase_ == nullptr) StopWaiting();
    for (Retired* entry = graced; entry != nullptr; entry = entry->nextRetired)
        bytesInGrace_ -= entry->bytes;

    Prepend(pinned_, &graced);
    pinned_ = nullptr;
    Retired* unread = nullptr;
    while (graced != nullptr) {
        Retired* const entry = graced;
        graced = entry->nextRetired;
        Retired** list = Pinned(entry) ? &pinned_ : &unread;
        entry->nextRetired = *list;
        *list = entry;
    }
    return unread;
}

void Reclamation::FreeWhatWaits() {
    Retired* unread;
    {
        RegistryLockGuard lock;
        unread = TakeFreeable();
    }
    destroy_(unread);
}

void Reclamation::WaitForWalks() {
    const std::uint64_t start = platform::MonotonicMilliseconds();
    while (platform::MonotonicMilliseconds() - start < kLongestWaitMs) {
        platform::PauseBriefly();
        if (!Freeable()) continue;
        Retired* unread;
        bool over;
        {
            RegistryLockGuard lock;
            unread = TakeFreeable();
            over = OverLimit();
        }
        destroy_(unread);
        if (!over) return;
    }
}

Reclamation::Retired* Reclamation::TakeAll() {
    Retired* all = nullptr;
    Prepend(retiredThisPhase_, &all);
    Prepend(retiredBefore_, &all);
    Prepend(pinned_, &all);
    retiredThisPhase_ = retiredBefore_ = pinned_ = nullptr;
    bytesInGrace_ = 0;
    return all;
}

}  // namespace kwinifile
