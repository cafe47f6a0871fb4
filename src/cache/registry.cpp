// SPDX-License-Identifier: MIT
#include "cache/registry.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace kwinifile {
namespace {

class RegistryLockGuard {
public:
    RegistryLockGuard() { platform::EnterRegistryLock(); }
    ~RegistryLockGuard() { platform::LeaveRegistryLock(); }
    RegistryLockGuard(const RegistryLockGuard&) = delete;
    RegistryLockGuard& operator=(const RegistryLockGuard&) = delete;
};

IniFileRegistry theRegistry;

// An entry whole but for its link, or nullptr, with text freed, when memory
// runs out. The name and the entry are two blocks, as they were always
// allocated apart.
IniFileEntry* MakeEntry(const char* fileName, IniText text) {
    const std::size_t nameLength = std::strlen(fileName);
    platform::HeapBlock<char> name(static_cast<char*>(platform::theHeap.allocate(nameLength + 1)));
    if (!name) return nullptr;
    std::memcpy(name.get(), fileName, nameLength + 1);
    void* const block = platform::theHeap.allocate(sizeof(IniFileEntry));
    if (block == nullptr) return nullptr;
    return new (block) IniFileEntry{std::move(name), nameLength, std::move(text), 1};
}

// Whether the count bytes at left and right are alike. Eight at a time: the
// names of one program's files mostly share a long directory, and the C
// library's comparison goes byte by byte on some systems.
bool SameBytes(const char* left, const char* right, std::size_t count) {
    for (; count >= sizeof(std::uint64_t); count -= sizeof(std::uint64_t)) {
        std::uint64_t l, r;
        std::memcpy(&l, left, sizeof l);
        std::memcpy(&r, right, sizeof r);
        if (l != r) return false;
        left += sizeof l;
        right += sizeof r;
    }
    for (; count > 0; --count) {
        if (*left++ != *right++) return false;
    }
    return true;
}

void DestroyEntry(IniFileEntry* entry) {
    entry->~IniFileEntry();
    platform::theHeap.release(entry);
}

void DeleteUnlinked(IniFileEntry* entry) {
    while (entry != nullptr) {
        IniFileEntry* const next = entry->nextUnlinked;
        DestroyEntry(entry);
        entry = next;
    }
}

// What an entry holds of the heap, as near as its waiting needs counting.
std::size_t HeldBytes(const IniFileEntry& entry) {
    return sizeof entry + entry.nameLength + 1 + entry.text.searchLength + 1;
}

// Puts the list that starts at entry in front of list.
void Prepend(IniFileEntry* entry, IniFileEntry** list) {
    if (entry == nullptr) return;
    IniFileEntry* tail = entry;
    while (tail->nextUnlinked != nullptr) tail = tail->nextUnlinked;
    tail->nextUnlinked = *list;
    *list = entry;
}

}  // namespace

IniFileRegistry::~IniFileRegistry() {
    for (IniFileEntry* entry = first_.load(std::memory_order_relaxed); entry != nullptr;) {
        IniFileEntry* const next = entry->next.load(std::memory_order_relaxed);
        DestroyEntry(entry);
        entry = next;
    }
    DeleteUnlinked(unlinkedThisPhase_);
    DeleteUnlinked(unlinkedBefore_);
    DeleteUnlinked(pinned_);
}

IniFileEntry* IniFileRegistry::TakeUnreadEntries() {
    // First, so that a query ending while the counters and pins are looked
    // at leaves the note for the next call.
    readers_.ForgetFreeable();
    IniFileEntry* graced = nullptr;
    // Twice at most: once to end the grace period of what waited from
    // before and begin a phase for what was unlinked since, once more to
    // end that too when the queries that were walking have ended meanwhile.
    while ((unlinkedBefore_ != nullptr || unlinkedThisPhase_ != nullptr) &&
           readers_.PreviousPhaseEnded()) {
        Prepend(unlinkedBefore_, &graced);
        unlinkedBefore_ = nullptr;
        if (unlinkedThisPhase_ == nullptr) break;
        unlinkedBefore_ = unlinkedThisPhase_;
        unlinkedThisPhase_ = nullptr;
        readers_.BeginPhase();
    }
    if (unlinkedBefore_ == nullptr && unlinkedThisPhase_ == nullptr) readers_.StopWaiting();
    for (IniFileEntry* entry = graced; entry != nullptr; entry = entry->nextUnlinked)
        bytesInGrace_ -= HeldBytes(*entry);

    Prepend(pinned_, &graced);
    pinned_ = nullptr;
    IniFileEntry* unread = nullptr;
    while (graced != nullptr) {
        IniFileEntry* const entry = graced;
        graced = entry->nextUnlinked;
        IniFileEntry** list = readers_.Pinned(entry) ? &pinned_ : &unread;
        entry->nextUnlinked = *list;
        *list = entry;
    }
    return unread;
}

void IniFileRegistry::FreeWhatWaits() {
    IniFileEntry* unread;
    {
        RegistryLockGuard lock;
        unread = TakeUnreadEntries();
    }
    DeleteUnlinked(unread);
}

void IniFileRegistry::WaitForWalks() {
    const std::uint64_t start = platform::MonotonicMilliseconds();
    while (platform::MonotonicMilliseconds() - start < kLongestCloseWaitMs) {
        platform::PauseBriefly();
        if (!readers_.Freeable()) continue;
        IniFileEntry* unread;
        bool over;
        {
            RegistryLockGuard lock;
            unread = TakeUnreadEntries();
            over = bytesInGrace_ > kWaitingLimit;
        }
        DeleteUnlinked(unread);
        if (!over) return;
    }
}

template <typename Matches>
IniFileRegistry::Match IniFileRegistry::FirstWhere(Matches matches) {
    IniFileEntry* previous = nullptr;
    // Sequentially consistent, as ReaderMarks asks of a query's loads.
    for (IniFileEntry* entry = first_.load(std::memory_order_seq_cst); entry != nullptr;
         entry = entry->next.load(std::memory_order_seq_cst)) {
        if (matches(*entry)) return {entry, previous};
        previous = entry;
    }
    return {nullptr, previous};
}

// Without the lock the two walks may see different tables, each as whole as
// the one walk of before: an entry unlinked meanwhile only leaves the second
// with fewer. Every entry before the first one spelled as fileName was there
// already when that one was added, so its flag speaks for them all.
IniFileRegistry::Match IniFileRegistry::Find(const char* fileName) {
    const std::size_t length = std::strlen(fileName);
    const Match exact = FirstWhere([fileName, length](const IniFileEntry& entry) {
        return entry.nameLength == length && SameBytes(entry.name.get(), fileName, length);
    });
    if (exact.entry != nullptr && !exact.entry->mayBeShadowed) return exact;
    return FirstWhere([fileName](const IniFileEntry& entry) {
        return platform::FileNamesMatch(entry.name.get(), fileName);
    });
}

// The note is read before the mark is made: freeing with a walk of one's
// own under way would wait for oneself.
IniFileRegistry::ReadMark::ReadMark(IniFileRegistry& registry) : registry_(registry) {
    if (registry.readers_.Freeable()) registry.FreeWhatWaits();
    place_ = registry.readers_.Enter();
}

IniFileRegistry::ReadMark::~ReadMark() {
    if (pin_ != nullptr) registry_.readers_.Unpin(pin_);
    if (walking_) registry_.readers_.Leave(place_);
}

void IniFileRegistry::ReadMark::EndWalk() {
    registry_.readers_.Leave(place_);
    walking_ = false;
}

// Pinned before the walk is left, so that the grace period that ends with
// the walk finds the pin. A small text's search is over sooner than pinning
// would pay for (a locked exchange each way, some 15 ns of a 100 ns
// query), so its query simply keeps its walk.
const IniText* IniFileRegistry::ReadMark::Find(const char* fileName) {
    if (pin_ != nullptr) {
        registry_.readers_.Unpin(pin_);
        pin_ = nullptr;
    }
    if (!walking_) {
        place_ = registry_.readers_.Enter();
        walking_ = true;
    }
    IniFileEntry* const entry = registry_.Find(fileName).entry;
    if (entry == nullptr) {
        EndWalk();
        return nullptr;
    }
    if (entry->text.searchLength >= kPinnedFrom) pin_ = registry_.readers_.PinEntry(place_, entry);
    if (pin_ != nullptr) EndWalk();
    return &entry->text;
}

bool IniFileRegistry::FindEntry(const char* fileName, bool addReference) {
    IniFileEntry* unread = nullptr;
    bool found;
    {
        RegistryLockGuard lock;
        IniFileEntry* const entry = Find(fileName).entry;
        found = entry != nullptr;
        if (found && addReference) ++entry->referenceCount;
        if (readers_.Freeable()) unread = TakeUnreadEntries();
    }
    DeleteUnlinked(unread);
    return found;
}

bool IniFileRegistry::AddEntry(const char* fileName, IniText text) {
    // Made before the lock is taken, so that nothing is allocated while it
    // is held.
    IniFileEntry* const entry = MakeEntry(fileName, std::move(text));
    if (entry == nullptr) return false;
    IniFileEntry* unread = nullptr;
    {
        RegistryLockGuard lock;
        // Under the lock, so that no older entry comes in unseen.
        const char* const name = entry->name.get();
        entry->mayBeShadowed = FirstWhere([name](const IniFileEntry& older) {
                                   return platform::FileNamesMatch(older.name.get(), name);
                               }).entry != nullptr;
        // Whole before this store, so a query that follows the link finds it
        // so.
        (last_ == nullptr ? first_ : last_->next).store(entry, std::memory_order_seq_cst);
        last_ = entry;
        if (readers_.Freeable()) unread = TakeUnreadEntries();
    }
    DeleteUnlinked(unread);  // after the lock is left
    return true;
}

bool IniFileRegistry::ReleaseEntry(const char* fileName) {
    IniFileEntry* unread = nullptr;
    bool found;
    bool removed = false;
    bool overLimit;
    {
        RegistryLockGuard lock;
        const Match match = Find(fileName);
        found = match.entry != nullptr;
        if (found && match.entry->referenceCount > 1) {
            --match.entry->referenceCount;
        } else if (found) {
            (match.previous == nullptr ? first_ : match.previous->next)
                .store(match.entry->next.load(std::memory_order_relaxed),
                       std::memory_order_seq_cst);
            if (last_ == match.entry) last_ = match.previous;
            match.entry->nextUnlinked = unlinkedThisPhase_;
            unlinkedThisPhase_ = match.entry;
            bytesInGrace_ += HeldBytes(*match.entry);
            removed = true;
        }
        if (removed || readers_.Freeable()) unread = TakeUnreadEntries();
        overLimit = removed && bytesInGrace_ > kWaitingLimit;
    }
    DeleteUnlinked(unread);  // after the lock is left
    if (overLimit) WaitForWalks();
    return found;
}

IniFileRegistry& TheRegistry() { return theRegistry; }

}  // namespace kwinifile
