/* SPDX-License-Identifier: MIT */
// The process-wide table of open files.
#ifndef KWINIFILE_CACHE_REGISTRY_H
#define KWINIFILE_CACHE_REGISTRY_H

#include "cache/ini_text.h"
#include "cache/reclamation.h"

#include "platform/platform.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace kwinifile {

// One open file; once unlinked, retired to the registry's Reclamation.
struct IniFileEntry : Reclamation::Retired {
    IniFileEntry(platform::HeapBlock<char> entryName, std::size_t entryNameLength, IniText entryText)
        : name(std::move(entryName)), nameLength(entryNameLength), text(std::move(entryText)) {}

    platform::HeapBlock<char> name;  // exactly as the first opener spelled it
    std::size_t nameLength;          // without its terminating NUL
    IniText text;
    std::uint32_t referenceCount = 1;  // opens not yet closed; never 0 in the table
    // Whether an entry older than this one matched this one's name when it
    // was added. Set before the entry is linked and never changed: entries
    // are only appended, so those before it only ever become fewer, and a
    // query spelled byte for byte as this name can match an older entry only
    // when this is set.
    bool mayBeShadowed = false;
    // The next newer entry. Queries follow it without the lock, so it is set
    // only once the entry it points to is whole; it stays as it is once the
    // entry is unlinked, for a query still standing on the entry.
    std::atomic<IniFileEntry*> next{nullptr};
};

// Entries in the order they were added; every scan runs oldest first, and the
// first entry whose name matches (platform::FileNamesMatch) is the one used.
// Each entry is allocated on its own and never moves while another is added
// or removed. FindEntry, AddEntry and ReleaseEntry each hold the registry
// lock for their whole run and for nothing else, so the lock guards the
// entries and every reference count against each other. Queries read the
// entries through a ReadMark instead, without the lock, and an entry that a
// last close removes is retired to reclaim_ (cache/reclamation.h says how
// and when it is freed, and what a held query holds back). Destroying the
// registry releases every entry still in it or waiting to be freed, without
// taking the lock.
class IniFileRegistry {
public:
    // A query pins a text of this many bytes or more, so that it holds back
    // only that text; a smaller text's search is over sooner than pinning
    // would pay for.
    static constexpr std::size_t kPinnedFrom = std::size_t{16} << 10;

    // A query's hold on the table. While a mark lives, no entry that its
    // Find can reach is freed, and the text that Find hands out stays whole
    // and in place even when its file is closed meanwhile. Hold it across
    // the search and the copy, and for nothing longer. Before its first
    // Find the mark holds the whole table back; after it, only that text
    // when it has kPinnedFrom bytes or more.
    class ReadMark {
    public:
        // Frees what waits, when something may be freed, before it marks.
        explicit ReadMark(IniFileRegistry& registry);
        ~ReadMark();
        ReadMark(const ReadMark&) = delete;
        ReadMark& operator=(const ReadMark&) = delete;

        // The text of the first entry matching fileName, or nullptr when no
        // entry matches. Valid until the mark's next Find or its end.
        const IniText* Find(const char* fileName);

    private:
        IniFileRegistry& registry_;
        Reclamation::Hold hold_;
    };

    // Looks for the first entry matching fileName. When found and
    // addReference is set, raises its count. Returns whether one matched;
    // the text is for queries alone, through a ReadMark.
    bool FindEntry(const char* fileName, bool addReference);

    // Appends an entry for fileName holding text, which it takes over, with
    // count 1. Makes the entry before taking the lock, and does not look for
    // an existing entry of that name. Returns false, with nothing added and
    // text freed, when memory runs out.
    bool AddEntry(const char* fileName, IniText text);

    // Drops one reference of the first entry matching fileName, removing the
    // entry when that was its last. Returns false when no entry matches.
    bool ReleaseEntry(const char* fileName);

    IniFileRegistry() : IniFileRegistry(Reclamation::Tuning{}) {}
    // A registry whose reclamation takes its slower ways sooner: a test's,
    // to reach those.
    explicit IniFileRegistry(Reclamation::Tuning tuning);
    ~IniFileRegistry();
    IniFileRegistry(const IniFileRegistry&) = delete;
    IniFileRegistry& operator=(const IniFileRegistry&) = delete;

private:
    // The first entry matching fileName, and the entry before it (nullptr
    // for the oldest). A name spelled exactly as an entry's that no older
    // entry shadows is settled by byte comparison alone, without the
    // platform's name comparison, which may be slow and, under some systems,
    // shared by every thread.
    struct Match {
        IniFileEntry* entry;
        IniFileEntry* previous;
    };
    Match Find(const char* fileName);

    // The first entry, oldest first, for which matches(entry) holds, and the
    // entry before it.
    template <typename Matches>
    Match FirstWhere(Matches matches);

    std::atomic<IniFileEntry*> first_{nullptr};
    // Between the link that every query reads and the field below, which
    // every open and close of a new name writes.
    Reclamation reclaim_;
    IniFileEntry* last_ = nullptr;  // under the lock
};

// The registry of this loaded library: a static object, constructed before
// the load notification and destroyed after the unload notification.
IniFileRegistry& TheRegistry();

}  // namespace kwinifile

#endif
