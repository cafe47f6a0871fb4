// SPDX-License-Identifier: MIT
#include "cache/registry.h"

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
    const std::size_t nameSize = std::strlen(fileName) + 1;
    platform::HeapBlock<char> name(static_cast<char*>(platform::theHeap.allocate(nameSize)));
    if (!name) return nullptr;
    std::memcpy(name.get(), fileName, nameSize);
    void* const block = platform::theHeap.allocate(sizeof(IniFileEntry));
    if (block == nullptr) return nullptr;
    return new (block) IniFileEntry{std::move(name), std::move(text), 1};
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

}  // namespace

IniFileRegistry::~IniFileRegistry() {
    for (IniFileEntry* entry = first_.load(std::memory_order_relaxed); entry != nullptr;) {
        IniFileEntry* const next = entry->next.load(std::memory_order_relaxed);
        DestroyEntry(entry);
        entry = next;
    }
    DeleteUnlinked(unlinkedThisPhase_);
    DeleteUnlinked(unlinkedBefore_);
}

IniFileEntry* IniFileRegistry::TakeUnreadEntries() {
    IniFileEntry* unread = nullptr;
    // Twice at most: once to free what waited from before and begin a phase
    // for what was unlinked since, once more to free that too when the
    // queries that were running have ended meanwhile.
    while ((unlinkedBefore_ != nullptr || unlinkedThisPhase_ != nullptr) &&
           readers_.PreviousPhaseEnded()) {
        if (unlinkedBefore_ != nullptr) {
            IniFileEntry* tail = unlinkedBefore_;
            while (tail->nextUnlinked != nullptr) tail = tail->nextUnlinked;
            tail->nextUnlinked = unread;
            unread = unlinkedBefore_;
            unlinkedBefore_ = nullptr;
        }
        if (unlinkedThisPhase_ == nullptr) break;
        unlinkedBefore_ = unlinkedThisPhase_;
        unlinkedThisPhase_ = nullptr;
        readers_.BeginPhase();
    }
    return unread;
}

IniFileRegistry::Match IniFileRegistry::Find(const char* fileName) {
    IniFileEntry* previous = nullptr;
    // Sequentially consistent, as ReaderMarks asks of a query's loads.
    for (IniFileEntry* entry = first_.load(std::memory_order_seq_cst); entry != nullptr;
         entry = entry->next.load(std::memory_order_seq_cst)) {
        if (platform::FileNamesMatch(entry->name.get(), fileName)) return {entry, previous};
        previous = entry;
    }
    return {nullptr, previous};
}

IniFileRegistry::ReadMark::ReadMark(IniFileRegistry& registry)
    : registry_(registry), counter_(registry.readers_.Enter()) {}

IniFileRegistry::ReadMark::~ReadMark() { ReaderMarks::Leave(counter_); }

const IniText* IniFileRegistry::ReadMark::Find(const char* fileName) const {
    IniFileEntry* const entry = registry_.Find(fileName).entry;
    return entry == nullptr ? nullptr : &entry->text;
}

bool IniFileRegistry::FindEntry(const char* fileName, bool addReference) {
    RegistryLockGuard lock;
    IniFileEntry* const entry = Find(fileName).entry;
    if (entry == nullptr) return false;
    if (addReference) ++entry->referenceCount;
    return true;
}

bool IniFileRegistry::AddEntry(const char* fileName, IniText text) {
    // Made before the lock is taken, so that nothing is allocated while it
    // is held.
    IniFileEntry* const entry = MakeEntry(fileName, std::move(text));
    if (entry == nullptr) return false;
    IniFileEntry* unread;
    {
        RegistryLockGuard lock;
        // Whole before this store, so a query that follows the link finds it
        // so.
        (last_ == nullptr ? first_ : last_->next).store(entry, std::memory_order_seq_cst);
        last_ = entry;
        unread = TakeUnreadEntries();
    }
    DeleteUnlinked(unread);  // after the lock is left
    return true;
}

bool IniFileRegistry::ReleaseEntry(const char* fileName) {
    IniFileEntry* unread;
    {
        RegistryLockGuard lock;
        const Match match = Find(fileName);
        if (match.entry == nullptr) return false;
        if (match.entry->referenceCount > 1) {
            --match.entry->referenceCount;
            return true;
        }
        IniFileEntry* const removed = match.entry;
        (match.previous == nullptr ? first_ : match.previous->next)
            .store(removed->next.load(std::memory_order_relaxed), std::memory_order_seq_cst);
        if (last_ == removed) last_ = match.previous;
        removed->nextUnlinked = unlinkedThisPhase_;
        unlinkedThisPhase_ = removed;
        unread = TakeUnreadEntries();
    }
    DeleteUnlinked(unread);  // after the lock is left
    return true;
}

IniFileRegistry& TheRegistry() { return theRegistry; }

}  // namespace kwinifile
