// How queries read the registry's entries without writing to memory that
// other threads' queries write.
//
// A query does not take the registry lock. It raises a counter in one of
// kSlots slots, each on cache lines of its own, chosen by the processor the
// thread runs on, so that threads querying at once on different processors
// write different lines; it lowers the same counter when its search and copy
// are done. The counter says "a query is reading the entries"; it is not a
// reference to any one text.
//
// A writer, that is whatever adds an entry to the table or removes one (the
// first open of a name, the last close), holds the registry lock throughout
// and, between BeginExclusive and EndExclusive, has the entries to itself:
// it raises a flag that turns new queries away, then waits until every slot
// reads 0. It waits only for queries that were already running; a query that
// finds the flag raised lowers its counter again and raises it once more
// while holding the registry lock, which the writer holds until it is done,
// so a stream of queries can never keep a writer out, and the turned-away
// query waits no longer than the writer's own change of the table.
//
// Raising or lowering a reference count changes no entry's place in the
// table, and queries never read the count, so those take the registry lock
// alone and never wait for a query.
//
// Why no per-thread state: a thread-local slot would need an OS slot that a
// library loaded and unloaded many times must not leak; the processor number
// costs nothing to keep. Two threads that share a slot (one processor, or a
// thread moved between the raise and the lower) still count correctly,
// because each lowers the slot that it raised.
#ifndef KWINIFILE_CACHE_READER_MARKS_H
#define KWINIFILE_CACHE_READER_MARKS_H

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace kwinifile {

class ReaderMarks {
public:
    // One counter alone in 128 bytes, so that no two counters share a cache
    // line or a pair of lines that the processor fetches together. Padding
    // rather than over-alignment: a registry may live on a stack that is not
    // aligned that far.
    struct Slot {
        std::atomic<std::uint32_t> readers{0};
        char padding[128 - sizeof(std::atomic<std::uint32_t>)];
    };

    // Marks the calling thread as reading the entries; returns the slot to
    // hand to Leave. May wait for a writer's change of the table to end.
    // Never call it while holding the registry lock, nor hold the registry
    // lock until Leave.
    Slot& Enter();

    // Ends the reading that Enter began.
    void Leave(Slot& slot);

    // With the registry lock held: waits until no query reads the entries,
    // and turns new queries away until EndExclusive.
    void BeginExclusive();

    // With the registry lock still held: lets queries in again.
    void EndExclusive();

private:
    static constexpr std::size_t kSlots = 64;

    bool AnyReader() const;

    Slot slots_[kSlots];
    // Read by every query, written only by writers: apart from the counters.
    char paddingBefore_[128];
    std::atomic<bool> writing_{false};
    char paddingAfter_[128];
};

}  // namespace kwinifile

#endif
