/* SPDX-License-Identifier: MIT */
// How queries read the registry's entries without the registry lock and
// without writing to memory that other threads' queries write, and when an
// entry that a last close removed may be freed. Every step that upholds the
// invariant below is in this unit; the registry only unlinks an entry under
// its lock, retires it here, and frees what this unit hands back.
//
// In the usual terms this is deferred reclamation in two layers: epoch-based
// reclamation with two epochs (here "phases") for the short walk along the
// table of names, and a hazard pointer (here a "pin") for the one text that a
// query then reads for as long as its search and copy take. A retired entry
// is freed once a grace period has passed (every query that could have
// reached it has left its walk) and no pin holds it; until then it waits on a
// list of this unit's, and the first call into the library after that frees
// it.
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
// in the new phase. Under the registry lock the phase is turned over only
// when the counters of the phase before it are all 0, which no query raises
// any more (a quiescent state of every slot). An entry retired in one phase
// has had its grace period once the counters of that phase are all 0 after
// the turn that ended it.
//
// The read. Once a query has found its entry it pins it, in a cell of its
// slot, and only then lowers its counter; it clears the pin when its copy is
// done. When every cell of the slot is taken (more threads on one processor,
// or in one bucket of the hint, than cells), it counts itself on the entry
// instead (overflowHolds), which a reclaimer reads as it reads the pins. So
// a query that takes its time, or loses its processor, in its search holds
// back its own text and nothing else, however many threads share its slot. A query held up in the
// walk itself (a few name comparisons), or one that did not pin (a small
// text), holds back every entry retired meanwhile; kWaitingLimit bounds that.
//
// The invariant that makes the reader path safe: an entry is freed only
// after full scans of both phases' counters, both after the store that
// unlinked it (the scan before the turn, of the phase before, and the scan
// after it, of the phase that the turn ended), and then a scan of every pin
// that finds none holding it. The steps are ordered so: the registry
// unlinks, this unit scans the earlier phase, turns the phase over, scans the
// phase that ended, scans the pins; the query raises its counter, looks at
// the phase, reads links, pins, lowers. A query whose second look saw the
// phase of before a turn is counted there, and the entry waits for that
// counter; a query that saw a later phase saw the entry unlinked. A query
// that found the entry pinned it (or counted itself on it) before lowering
// the counter that the scan saw lowered, so the pin scan that follows sees
// the pin (or the count); once past its grace period no query can reach the
// entry, so its count only falls. Every one of those
// loads and stores is sequentially consistent, and they must be: each
// argument pairs a store of one thread with a load of another, in the
// store-then-load shape that only a single total order decides: with acquire
// and release both threads may read the value from before the other's
// store. No test here would see one weakened: on x86 a raise or a pin is a
// locked instruction whatever the ordering asked, and ThreadSanitizer does
// not check for sequential consistency. The pins' clearing and the counters'
// lowering that end a read have the same shape against this unit's notes
// that something waits (a flag in the pin or the count, the phase waited
// for), which is
// how the first call after the last such query learns that it can free.
//
// Two threads that share a slot (one processor, one hash, or a thread moved
// between the raise and the lower) still count correctly, because each
// lowers the counter that it raised, found again from its Place and never
// from the processor it runs on when it lowers. Why no per-thread state: a
// thread-local slot would need an OS slot that a library loaded and unloaded
// many times must not leak; the hint costs nothing to keep.
#ifndef KWINIFILE_CACHE_RECLAMATION_H
#define KWINIFILE_CACHE_RECLAMATION_H

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kwinifile {

class Reclamation {
    struct Slot;
    // A pinned entry, or nullptr; the lowest bit set says a reclaimer found
    // the pin and waits for it to be cleared.
    using Pin = std::atomic<std::uintptr_t>;

public:
    // Past this many bytes retired and in their grace period, a retire waits
    // for the walks that hold them back (WaitForWalks).
    static constexpr std::size_t kWaitingLimit = std::size_t{16} << 20;
    // The longest that WaitForWalks waits.
    static constexpr unsigned kLongestWaitMs = 50;

    // What the registry's entries carry for this unit. The registry frees an
    // entry only when this unit hands it back (TakeFreeable, TakeAll).
    struct Retired {
        Retired* nextRetired = nullptr;  // on the list it waits on
        std::size_t bytes = 0;           // what it holds of the heap
        // Twice the queries that hold this entry without a pin cell (every
        // cell of their slot was taken); the lowest bit says a reclaimer
        // found them and waits for them to end. Written only then, so that
        // the line that queries' walks read stays unwritten otherwise.
        std::atomic<std::uint32_t> overflowHolds{0};
    };
    // Frees a list of entries that this unit handed back, linked by
    // nextRetired; nullptr is the empty list.
    using Destroy = void (*)(Retired* entries);

    // A query's hold, from Enter to Leave: in its walk, then, once it has
    // found a large text, on that text alone.
    class Hold {
    public:
        // Frees what waits, when something may be freed, before it enters:
        // freeing with a walk of one's own under way would wait for oneself.
        explicit Hold(Reclamation& reclamation);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        // Begins a new walk, ending whatever the hold held before.
        void Rewalk();

        // Ends the walk once the entry it found is held instead: entry is
        // pinned when pin is set (a text long enough that pinning pays), in
        // a cell of the slot, or, when every cell is taken, by a count on
        // the entry itself; without pin the walk goes on. entry nullptr
        // (nothing found) ends the walk.
        void Found(Retired* entry, bool pin);

    private:
        void EndWalk();

        Reclamation& reclamation_;
        Slot* slot_ = nullptr;  // where the walk is counted
        std::uint32_t phase_ = 0;
        bool walking_ = false;
        Pin* pin_ = nullptr;
        Retired* overflowed_ = nullptr;  // held by its overflowHolds
    };

    // Starts over, or looks at a counter, before giving up on it.
    static constexpr int kSpinLimit = 1 << 12;

    // How a test's reclamation departs from the library's, to reach its
    // slower ways: fewer spins before the lock is taken or a phase is
    // waited for, and every query in one slot, as when threads share one
    // processor or one bucket of the hint.
    struct Tuning {
        int spinLimit = kSpinLimit;
        bool oneSlot = false;
    };

    // destroy frees what this unit hands back to WaitForWalks and to holds.
    Reclamation(Destroy destroy, Tuning tuning)
        : destroy_(destroy), spinLimit_(tuning.spinLimit), slotMask_(tuning.oneSlot ? 0 : kSlots - 1) {}
    Reclamation(const Reclamation&) = delete;
    Reclamation& operator=(const Reclamation&) = delete;

    // Whether a walk or a pin that held entries back has ended since the
    // registry last took what is freeable. Cheap: read at every call.
    bool Freeable() const { return freeable_.load(std::memory_order_seq_cst); }

    // With the registry lock held, after the store that unlinked entry:
    // starts its grace period. bytes is what it holds of the heap.
    void Retire(Retired* entry, std::size_t bytes);

    // With the registry lock held: takes the retired entries that no query
    // can read any more, for the caller to free once the lock is left.
    Retired* TakeFreeable();

    // With the registry lock held: whether the entries in their grace
    // period hold more than kWaitingLimit bytes.
    bool OverLimit() const { return bytesInGrace_ > kWaitingLimit; }

    // Without the lock, after a retire that left OverLimit true: waits for
    // the walks that hold those entries back and frees what they held, for
    // kLongestWaitMs at most; returns early once no longer OverLimit.
    void WaitForWalks();

    // Takes the lock, then frees what TakeFreeable gives.
    void FreeWhatWaits();

    // When no thread can query any more: every entry retired and not yet
    // handed back, to be freed.
    Retired* TakeAll();

private:
    using Counter = std::atomic<std::uint32_t>;
    static constexpr std::size_t kPinsPerSlot = 6;
    static constexpr std::size_t kSlots = 64;  // a power of two, for slotMask_

    // A counter for each phase and the slot's pins, alone in 128 bytes, so
    // that no two slots share a cache line or a pair of lines that the
    // processor fetches together. Padding rather than over-alignment: a
    // registry may live on a stack that is not aligned that far.
    struct Slot {
        Counter readers[2] = {};
        Pin pins[kPinsPerSlot] = {};
        char padding[128 - 2 * sizeof(Counter) - kPinsPerSlot * sizeof(Pin)];
    };

    // Raises the calling thread's counter; returns its slot and the phase
    // raised. Links read after it must be read sequentially consistent.
    // Never call it while holding the registry lock.
    Slot& Enter(std::uint32_t* phase);

    // Lowers the counter Enter raised. When entries wait for this phase's
    // queries to end, notes that they may be freeable.
    void Leave(Slot& slot, std::uint32_t phase);

    // Pins entry in slot; nullptr when every pin of the slot is taken.
    Pin* PinEntry(Slot& slot, const Retired* entry);

    // Clears a pin. When a reclaimer found it, notes Freeable.
    void Unpin(Pin* pin);

    // Ends a hold that overflowHolds counted. When a reclaimer found it,
    // notes Freeable.
    void EndOverflowHold(Retired* entry);

    // With the lock held, before the counters and pins are looked at: clears
    // the note of Freeable. Looks first, so that a close with no note does
    // not write the line that every query reads.
    void ForgetFreeable();

    // With the lock held: whether the counters of the phase before the
    // present one are all 0, so that no query that started before the
    // present phase is still walking. Looks at each for a few microseconds;
    // before it answers false it says that entries wait for that phase, so
    // that the queries of it that end after leave the note of Freeable.
    bool PreviousPhaseEnded();

    // Whether every slot's counter of phase is 0, looking at each up to
    // looks times.
    bool CountersAllZero(std::uint32_t phase, int looks) const;

    // With the lock held: nothing waits for a phase to end. Looks first, so
    // that opens and closes with nothing waiting do not write the line that
    // every query reads.
    void StopWaiting();

    // With the lock held, for an entry past its grace period: whether a pin
    // or an overflow hold holds it; what does is flagged, so that its end
    // notes Freeable.
    bool Pinned(Retired* entry);

    Destroy destroy_;
    int spinLimit_;
    std::size_t slotMask_;  // of the hint, for the slot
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
    // Retired entries, under the lock, in their grace period: those retired
    // in the present phase, and those retired before it began, which may be
    // freed once the phase before has ended; and the bytes they hold.
    Retired* retiredThisPhase_ = nullptr;
    Retired* retiredBefore_ = nullptr;
    std::size_t bytesInGrace_ = 0;
    // Past their grace period, held by a query's pin (under the lock).
    Retired* pinned_ = nullptr;
};

}  // namespace kwinifile

#endif
