// SPDX-License-Identifier: MIT
#include "cache/registry.h"

#include "cache/registry_lock.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace kwinifile {
namespace {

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
    return new (block) IniFileEntry(std::move(name), nameLength, std::move(text));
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

// Frees a list that the registry's Reclamation handed back.
void DestroyRetired(Reclamation::Retired* entries) {
    while (entries != nullptr) {
        Reclamation::Retired* const next = entries->nextRetired;
        DestroyEntry(static_cast<IniFileEntry*>(entries));
        entries = next;
    }
}

// What an entry holds of the heap, as near as its waiting needs counting.
std::size_t HeldBytes(const IniFileEntry& entry) {
    return sizeof entry + entry.nameLength + 1 + entry.text.searchLength + 1;
}

}  // namespace

IniFileRegistry::IniFileRegistry(Reclamation::Tuning tuning) : reclaim_(DestroyRetired, tuning) {}

IniFileRegistry::~IniFileRegistry() {
    for (IniFileEntry* entry = first_.load(std::memory_order_relaxed); entry != nullptr;) {
        IniFileEntry* const next = entry->next.load(std::memory_order_relaxed);
        DestroyEntry(entry);
        entry = next;
    }
    DestroyRetired(reclaim_.TakeAll());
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

IniFileRegistry::ReadMark::ReadMark(IniFileRegistry& registry)
    : registry_(registry), hold_(registry.reclaim_) {}

IniFileRegistry::ReadMark::~ReadMark() = default;

const IniText* IniFileRegistry::ReadMark::Find(const char* fileName) {
    hold_.Rewalk();
    IniFileEntry* const entry = registry_.Find(fileName).entry;
    hold_.Found(entry, entry != nullptr && entry->text.searchLength >= kPinnedFrom);
    return entry == nullptr ? nullptr : &entry->text;
}

bool IniFileRegistry::FindEntry(const char* fileName, bool addReference) {
    Reclamation::Retired* unread = nullptr;
    bool found;
    {
        RegistryLockGuard lock;
        IniFileEntry* const entry = Find(fileName).entry;
        found = entry != nullptr;
        if (found && addReference) ++entry->referenceCount;
        if (reclaim_.Freeable()) unread = reclaim_.TakeFreeable();
    }
    DestroyRetired(unread);
    return found;
}

bool IniFileRegistry::AddEntry(const char* fileName, IniText text) {
    // Made before the lock is taken, so that nothing is allocated while it
    // is held.
    IniFileEntry* const entry = MakeEntry(fileName, std::move(text));
    if (entry == nullptr) return false;
    Reclamation::Retired* unread = nullptr;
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
        if (reclaim_.Freeable()) unread = reclaim_.TakeFreeable();
    }
    DestroyRetired(unread);  // after the lock is left
    return true;
}

bool IniFileRegistry::ReleaseEntry(const char* fileName) {
    Reclamation::Retired* unread = nullptr;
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
                .store(match.entry->next.load(std::memory_order_relaxed), std::memory_order_seq_cst);
            if (last_ == match.entry) last_ = match.previous;
            reclaim_.Retire(match.entry, HeldBytes(*match.entry));
            removed = true;
        }
        if (removed || reclaim_.Freeable()) unread = reclaim_.TakeFreeable();
        overLimit = removed && reclaim_.OverLimit();
    }
    DestroyRetired(unread);  // after the lock is left
    if (overLimit) reclaim_.WaitForWalks();
    return found;
}

IniFileRegistry& TheRegistry() { return theRegistry; }

}  // namespace kwinifile
