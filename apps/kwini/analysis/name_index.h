/* SPDX-License-Identifier: MIT */
// Names to indexes for a pass over a file of a million sections: a flat
// table that finds a name with one probe, where a table of nodes would miss
// the processor's caches several times a name and so cost more per name the
// larger the file. It holds no names: the caller gives an index's name,
// from the text the names stand in.
#ifndef KWINI_ANALYSIS_NAME_INDEX_H
#define KWINI_ANALYSIS_NAME_INDEX_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kwini {

class NameIndex {
public:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    // Room for capacity names before the table grows; it grows as names
    // come, so a table made small costs little for few names. The room is
    // sized to the names, not to a power of two: a table of every header of
    // a file of short sections stands beside every other line.
    explicit NameIndex(std::size_t capacity = 0)
        : slots_(RoomFor(capacity < kLeastNames ? kLeastNames : capacity), Slot{0, kEmpty}) {}

    // The index of name, or kAbsent. nameOf(i) gives the name of index i;
    // it is asked only of an index whose name's hash is name's.
    template <typename NameOf>
    std::size_t Find(std::string_view name, NameOf nameOf) const {
        const std::uint32_t index = slots_[SlotOf(name, Hash(name), nameOf)].index;
        return index == kEmpty ? kAbsent : index;
    }

    // The index of name when it is there; otherwise adds it with index and
    // returns index. index is below 2^32 - 1.
    template <typename NameOf>
    std::size_t Emplace(std::string_view name, std::size_t index, NameOf nameOf) {
        if (RoomFor(count_ + 1) > slots_.size()) Grow();
        const std::uint32_t hash = Hash(name);
        Slot& slot = slots_[SlotOf(name, hash, nameOf)];
        if (slot.index == kEmpty) {
            slot = Slot{hash, static_cast<std::uint32_t>(index)};
            ++count_;
        }
        return slot.index;
    }

    // The bytes of a slot: a table holds a slot and a quarter for each name
    // it has room for.
    static constexpr std::size_t SlotBytes() { return sizeof(Slot); }

    // Starts fetching the slot of name into the cache, for a caller that
    // knows a few names ahead which it will ask for: the misses of the next
    // names then overlap the work on this one.
    void Prefetch(std::string_view name) const {
#if defined(__GNUC__)
        __builtin_prefetch(&slots_[Home(Hash(name))]);
#else
        static_cast<void>(name);
#endif
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    static constexpr std::size_t kLeastNames = 12;

    // Eight bytes a slot: a section's table of keys may stand beside every
    // few lines of a file.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t index;  // kEmpty: the slot is empty
    };

    // Slots for names at a load of four in five: past that the probes of
    // a name not there grow long, below it the empty slots cost more than
    // the probes save.
    static std::size_t RoomFor(std::size_t names) { return names + names / 4 + 1; }

    static std::uint32_t Hash(std::string_view name) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>()(name));
    }

    // The first slot hash probes: the hash scaled to the table, which needs
    // no power-of-two size.
    std::size_t Home(std::uint32_t hash) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * slots_.size()) >> 32);
    }

    std::size_t Next(std::size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }

    // The slot that holds name, or the empty one where it would go.
    template <typename NameOf>
    std::size_t SlotOf(std::string_view name, std::uint32_t hash, NameOf nameOf) const {
        std::size_t at = Home(hash);
        while (slots_[at].index != kEmpty &&
               (slots_[at].hash != hash || nameOf(slots_[at].index) != name))
            at = Next(at);
        return at;
    }

    // Twice the slots; the names in them are distinct, so their hashes
    // place them without asking for a name.
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2, Slot{0, kEmpty});
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.index == kEmpty) continue;
            std::size_t at = Home(slot.hash);
            while (slots_[at].index != kEmpty) at = Next(at);
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace kwini

#endif
