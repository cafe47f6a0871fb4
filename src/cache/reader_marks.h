/* SPDX-License-Identifier: MIT */
// How queries read the registry's entries without the registry lock and
// without writing to memory that other threads' queries write, and when an
// entry that a last close removed may be freed.
//
// In the usual terms this is deferred reclamation in two layers: epoch-based
// reclamation with two epochs (here "phases") for the short walk along the
// table of names, and a hazard pointer (here a "pin") for the one text that a
// query then reads for as long as its search and copy take. A removed entry
// is freed once a grace period has passed (every query that could have
// reached it has left its walk) and no pin holds it; until then it waits on a
// list of the registry's, and the first call into the library after that
// frees it.
//
// The walk. A query raises a counter in one of kSlots slots, each on cache
// lines of its own, chosen by platform::CurrentProcessorHint, so that threads
// querying at once write different lines. The counter says "a query is
// walking the entries"; it is not a reference to any one text. Entries form a
// singly linked list whose links queries follow with atomic loads. Adding an
// entry is one store of a link to a whole entry, which a query sees or does
// not. Removing one unlinks it, so that no query that starts afterwards can
// reach it; only the queries that were walking then can.
//
// Each slot has two counters, and the phase (the epoch) says which one a
// query raises: a query looks at the phase again after raising its counter,
// and when it has turned over meanwhile, lowers that counter and starts over
// in the new phase. The registry, under its lock, turns the phase over only
// when the counters of the phase before it are all 0, which no query raises
// any more (a quiescent state of every slot). An entry unlinked in one phase
// has had its grace period once the counters of that phase are all 0 after
// the turn that ended it.
//
// The read. Once a query has found its entry it pins it, in a cell of its
// slot, and only then lowers its counter; it clears the pin when its copy is
// done. So a query that takes its time, or loses its processor, in its
// search holds back its own text and nothing else. A query held up in the
// walk itself (a few name comparisons), or one that did not pin (a small
// text, or no free cell), holds back every entry closed meanwhile; the
// registry bounds that (registry.h).
//
// The invariant that makes the reader path safe: an entry is freed only
// after full scans of both phases' counters, both after the store that
// unlinked it (the scan before the turn, of the phase before, and the scan
// after it, of the phase that the turn ended), and then a scan of every pin
// that finds none holding it. The steps are ordered so: the registry
// unlinks, scans the earlier phase, turns the phase over, scans the phase
// that ended, scans the pins; the query raises its counter, looks at the
// phase, reads links, pins, lowers. A query whose second look saw the phase
// of before a turn is counted there, and the entry waits for that counter; a
// query that saw a later phase saw the entry unlinked. A query that found the
// entry pinned it before lowering the counter that the scan saw lowered, so
// the pin scan that follows sees the pin. Every one of those loads and
// stores is sequentially consistent, and they must be: each argument pairs
// a store of one thread with a load of another, in the store-then-load shape
// that only a single total order decides: with acquire and release both
// threads may read the value from before the other's store. No test here
// would see one weakened: on x86 a raise or a pin is a locked instruction
// whatever the ordering asked, and ThreadSanitizer does not check for
// sequential consistency. The pins' clearing and the counters' lowering
// that end a read have the same shape against the registry's notes that
// something waits (a flag in the pin, the phase waited for), which is how
// the first call after the last such query learns that it can free.
//
// Two threads that share a slot (one processor, one hash, or a thread moved
// between the raise and the lower) still count correctly, because each
// lowers the counter that it raised, found again from its Place and never
// from the processor it runs on when it lowers. Why no per-thread state: a
// thread-local slot would need an OS slot that a library loaded and unloaded
// many times must not leak; the hint costs nothing to keep.
#ifndef KWINIFILE_CACHE_READER_MARKS_H
#define KWINIFILE_CACHE_READER_MARKS_H

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kwinifile {

class ReaderMarks {
public:
    using Counter = std::atomic<std::uint32_t>;
    // A pinned entry, or nullptr; the lowest bit set says a reclaimer found
    // the pin and waits for it to be cleared.
    using Pin = std::atomic<std::uintptr_t>;
    static constexpr std::size_t kPinsPerSlot = 6;

    // A counter for each phase and the slot's pins, alone in 128 bytes, so
    // that no two slots share a cache line or a pair of lines that the
    // processor fetches together. Padding rather than over-alignment: a
    // registry may live on a stack that is not aligned that far.
    struct Slot {
        Counter readers[2] = {};
        Pin pins[kPinsPerSlot] = {};
        char padding[128 - 2 * sizeof(Counter) - kPinsPerSlot * sizeof(Pin)];
    };

    // Where a walking query is counted.
    struct Place {
        Slot* slot;
        std::uint32_t phase;  // 0 or 1
    };

    // Marks the calling thread as walking the entries; returns the place to
    // hand to Leave. Links read after it must be read sequentially
    // consistent. Never call it while holding the registry lock.
    Place Enter();

    // Ends the walk that Enter began. When the registry waits for this
    // phase's queries to end, notes that it may be able to free.
    void Leave(Place place);

    // Pins entry, which the walk at place found, in place's slot, before the
    // walk is left. Returns the pin to hand to Unpin, or nullptr when every
    // pin of the slot is taken (the caller then stays in its walk).
    Pin* PinEntry(Place place, const void* entry);

    // Clears a pin. When a reclaimer found it, notes that the registry may
    // be able to free.
    void Unpin(Pin* pin);

    // Whether a walk or a pin that held entries back has ended since the
    // registry last looked (ForgetFreeable). Cheap: read at every call.
    bool Freeable() const { return freeable_.load(std::memory_order_seq_cst); }

    // With the registry lock held, before the registry looks at the
    // counters and pins: clears the note of Freeable. Looks first, so that
    // a close with no note does not write the line that every query reads.
    void ForgetFreeable() {
        if (freeable_.load(std::memory_order_relaxed))
            freeable_.store(false, std::memory_order_seq_cst);
    }

    // With the registry lock held: whether the counters of the phase before
    // the present one are all 0, so that no query that started before the
    // present phase is still walking. Looks at each for a few microseconds;
    // before it answers false it says that entries wait for that phase, so
    // that the queries of it that end after leave the note of Freeable.
    bool PreviousPhaseEnded();

    // With the registry lock held, once PreviousPhaseEnded is true and after
    // the stores that unlinked entries: turns the phase over, so that the
    // queries that may still reach those entries are all counted in the
    // phase before.
    void BeginPhase();

    // With the registry lock held: nothing waits for a phase to end.
    // Looks first, so that opens and closes with nothing waiting do not
    // write the line that every query reads.
    void StopWaiting() {
        if (waitingFor_.load(std::memory_order_relaxed) != 0)
            waitingFor_.store(0, std::memory_order_seq_cst);
    }

    // With the registry lock held, for an entry past its grace period:
    // whether a pin holds it; a pin that does is flagged, so that clearing
    // it notes Freeable.
    bool Pinned(const void* entry);

private:
    // Whether every slot's counter of phase is 0, looking at each up to
    // looks times.
    bool CountersAllZero(std::uint32_t phase, int looks) const;

    static constexpr std::size_t kSlots = 64;
    // Starts over, or looks at a counter, before giving up on it.
    static constexpr int kSpinLimit = 1 << 12;

    // The padding keeps the counters off the lines of whatever lies next to
    // this object, and the phase, read by every query and written by last
    // closes, off the counters' lines.
    [[maybe_unused]] char paddingBefore_[128];
    Slot slots_[kSlots];
    std::atomic<std::uint32_t> phase_{0};  // its lowest bit says which counter
    // 1 + the phase whose end entries wait for, or 0.
    std::atomic<std::uint32_t> waitingFor_{0};
    std::atomic<bool> freeable_{false};
    [[maybe_unused]] char paddingAfter_[128];
};

}  // namespace kwinifile

#endif
