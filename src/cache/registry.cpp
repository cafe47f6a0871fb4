#include "cache/registry.h"

#include "platform/platform.h"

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

}  // namespace

IniFileRegistry::~IniFileRegistry() {
    for (IniFileEntry* entry = first_.load(std::memory_order_relaxed); entry != nullptr;) {
        IniFileEntry* const next = entry->next.load(std::memory_order_relaxed);
        delete entry;
        entry = next;
    }
}

IniFileRegistry::Match IniFileRegistry::Find(const char* fileName) {
    IniFileEntry* previous = nullptr;
    // Sequentially consistent, as ReaderMarks asks of a query's loads.
    for (IniFileEntry* entry = first_.load(std::memory_order_seq_cst); entry != nullptr;
         entry = entry->next.load(std::memory_order_seq_cst)) {
        if (platform::FileNamesMatch(entry->name.c_str(), fileName)) return {entry, previous};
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

IniText IniFileRegistry::FindEntry(const char* fileName, bool addReference) {
    RegistryLockGuard lock;
    IniFileEntry* const entry = Find(fileName).entry;
    if (entry == nullptr) return IniText();
    if (addReference) ++entry->referenceCount;
    return entry->text;
}

bool IniFileRegistry::AddEntry(const char* fileName, IniText text) {
    // Made before the lock is taken, so that nothing is allocated while it
    // is held.
    IniFileEntry* entry;
    try {
        entry = new IniFileEntry{fileName, std::move(text), 1};
    } catch (...) {  // bad_alloc, or length_error for an absurd name
        return false;
    }
    RegistryLockGuard lock;
    // The release store publishes the whole entry to queries that follow
    // the link with an acquire load.
    (last_ == nullptr ? first_ : last_->next).store(entry, std::memory_order_release);
    last_ = entry;
    return true;
}

bool IniFileRegistry::ReleaseEntry(const char* fileName) {
    IniFileEntry* removed = nullptr;
    {
        RegistryLockGuard lock;
        const Match match = Find(fileName);
        if (match.entry == nullptr) return false;
        if (match.entry->referenceCount > 1) {
            --match.entry->referenceCount;
            return true;
        }
        removed = match.entry;
        IniFileEntry* const next = removed->next.load(std::memory_order_relaxed);
        (match.previous == nullptr ? first_ : match.previous->next)
            .store(next, std::memory_order_seq_cst);
        if (last_ == removed) last_ = match.previous;
        // A query standing on the entry still follows its link, which stays
        // as it is: no other entry is removed while the lock is held.
        readers_.WaitForRunningReaders();
    }
    delete removed;  // after the lock is left
    return true;
}

IniFileRegistry& TheRegistry() { return theRegistry; }

}  // namespace kwinifile
