/* SPDX-License-Identifier: MIT */
// How queries read the registry's entries without writing to memory that
// other threads' queries write.
//
// A query does not take the registry lock. It raises a counter in one of
// kSlots slots, each on cache lines of its own, chosen by
// platform::CurrentProcessorHint, so that threads querying at once write
// different lines; it lowers the same counter when its search and copy
// are done. The counter says "a query is reading the entries"; it is not a
// reference to any one text.
//
// Entries form a singly linked list whose links queries follow with atomic
// loads. Adding an entry is one store of a link to a whole entry, which a
// query sees or does not. Removing one (the last close) unlinks it, so that
// no query that starts afterwards can reach it; it may free the entry only
// once every query that was running then has ended.
//
// So that this end can be told while queries follow one another without a
// pause, each slot has two counters, and a phase says which one a query
// raises: a query looks at the phase again after raising its counter, and
// when it has turned over meanwhile, lowers that counter and starts over in
// the new phase. The registry, under its lock, turns the phase over only
// when the counters of the phase before it are all 0, which no query raises
// any more; entries unlinked before a turn may be freed once the counters of
// the phase that the turn ended are all 0. A close looks at those counters
// for a few microseconds, time for the queries already running to end, and
// frees its entry then; when one of those queries has lost its processor,
// the close returns without waiting for it, and a later open or close frees
// the entry. So no close ever waits longer than those few microseconds,
// whatever the queries do, and queries never wait for a close, unless closes
// turn the phase over again and again between a query's two looks; a query
// that has started over many times takes the registry lock for its raise,
// under which the phase cannot turn.
//
// Raising or lowering a reference count changes no link, and queries never
// read the count, so those take the registry lock alone and never wait.
//
// Why no per-thread state: a thread-local slot would need an OS slot that a
// library loaded and unloaded many times must not leak; the hint costs
// nothing to keep. Two threads that share a slot (one processor, one hash,
// or a thread moved between the raise and the lower) still count correctly,
// because each lowers the counter that it raised.
#ifndef KWINIFILE_CACHE_READER_MARKS_H
#define KWINIFILE_CACHE_READER_MARKS_H

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kwinifile {

class ReaderMarks {
public:
    using Counter = std::atomic<std::uint32_t>;

    // A counter for each phase, alone in 128 bytes, so that no two slots'
    // counters share a cache line or a pair of lines that the processor
    // fetches together. Padding rather than over-alignment: a registry may
    // live on a stack that is not aligned that far.
    struct Slot {
        Counter readers[2] = {};
        char padding[128 - 2 * sizeof(Counter)];
    };

    // Marks the calling thread as reading the entries; returns the counter
    // to hand to Leave. Links read after it must be read sequentially
    // consistent. Never call it while holding the registry lock.
    Counter& Enter();

    // Ends the reading that Enter began.
    static void Leave(Counter& counter);

    // With the registry lock held: whether the counters of the phase before
    // the present one are all 0, so that no query that started before the
    // present phase is still running. Looks at each for a few microseconds
    // before it answers false.
    bool PreviousPhaseEnded() const;

    // With the registry lock held, once PreviousPhaseEnded is true and after
    // the sequentially consistent stores that unlinked entries: turns the
    // phase over, so that the queries that may still reach those entries are
    // all counted in the phase before.
    void BeginPhase();

private:
    static constexpr std::size_t kSlots = 64;
    // Starts over, or looks at a counter, before giving up on it.
    static constexpr int kSpinLimit = 1 << 12;

    // The padding keeps the counters off the lines of whatever lies next to
    // this object, and the phase, read by every query and written by last
    // closes, off the counters' lines.
    [[maybe_unused]] char paddingBefore_[128];
    Slot slots_[kSlots];
    std::atomic<std::uint32_t> phase_{0};  // its lowest bit says which counter
    [[maybe_unused]] char paddingAfter_[128];
};

}  // namespace kwinifile

#endif
