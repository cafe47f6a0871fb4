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

// The table to itself, with the registry lock already held.
class ExclusiveGuard {
public:
    explicit ExclusiveGuard(ReaderMarks& readers) : readers_(readers) { readers_.BeginExclusive(); }
    ~ExclusiveGuard() { readers_.EndExclusive(); }
    ExclusiveGuard(const ExclusiveGuard&) = delete;
    ExclusiveGuard& operator=(const ExclusiveGuard&) = delete;

private:
    ReaderMarks& readers_;
};

IniFileRegistry theRegistry;

}  // namespace

IniFileRegistry::Entries::iterator IniFileRegistry::Find(const char* fileName) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (platform::FileNamesMatch(it->name.c_str(), fileName)) return it;
    }
    return entries_.end();
}

IniFileRegistry::ReadMark::ReadMark(IniFileRegistry& registry)
    : registry_(registry), slot_(registry.readers_.Enter()) {}

IniFileRegistry::ReadMark::~ReadMark() { registry_.readers_.Leave(slot_); }

const IniText* IniFileRegistry::ReadMark::Find(const char* fileName) const {
    const auto it = registry_.Find(fileName);
    return it == registry_.entries_.end() ? nullptr : &it->text;
}

IniText IniFileRegistry::FindEntry(const char* fileName, bool addReference) {
    RegistryLockGuard lock;
    const auto it = Find(fileName);
    if (it == entries_.end()) return IniText();
    if (addReference) ++it->referenceCount;
    return it->text;
}

bool IniFileRegistry::AddEntry(const char* fileName, IniText text) {
    // The node is built in a list of its own and spliced in, so that nothing
    // is allocated while the lock is held.
    Entries node;
    try {
        node.push_back(IniFileEntry{fileName, std::move(text), 1});
    } catch (...) {  // bad_alloc, or length_error for an absurd name
        return false;
    }
    RegistryLockGuard lock;
    ExclusiveGuard exclusive(readers_);
    entries_.splice(entries_.end(), node);
    return true;
}

bool IniFileRegistry::ReleaseEntry(const char* fileName) {
    Entries removed;  // freed after the lock is left
    RegistryLockGuard lock;
    const auto it = Find(fileName);
    if (it == entries_.end()) return false;
    if (it->referenceCount <= 1) {
        ExclusiveGuard exclusive(readers_);
        removed.splice(removed.end(), entries_, it);
    } else {
        --it->referenceCount;
    }
    return true;
}

IniFileRegistry& TheRegistry() { return theRegistry; }

}  // namespace kwinifile
