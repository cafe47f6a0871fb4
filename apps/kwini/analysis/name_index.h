/* SPDX-License-Identifier: MIT */
// Names to indexes for a pass over a file of a million sections: a flat
// table that finds a name with one probe, where a table of nodes would miss
// the processor's caches several times a name and so cost more per name the
// larger the file.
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
    // come, so a table made small costs little for few names.
    explicit NameIndex(std::size_t capacity = 0) {
        std::size_t size = 16;
        while (size < capacity * 2) size *= 2;
        slots_.assign(size, Slot{0, kEmpty});
    }

    // The index of name, or kAbsent. nameOf(i) gives the name of index i.
    template <typename NameOf>
    std::size_t Find(std::string_view name, NameOf nameOf) const {
        const std::uint32_t index = slots_[SlotOf(name, Hash(name), nameOf)].index;
        return index == kEmpty ? kAbsent : index;
    }

    // The index of name when it is there; otherwise adds it with index and
    // returns index. index is below 2^32 - 1.
    template <typename NameOf>
    std::size_t Emplace(std::string_view name, std::size_t index, NameOf nameOf) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const std::uint32_t hash = Hash(name);
        Slot& slot = slots_[SlotOf(name, hash, nameOf)];
        if (slot.index == kEmpty) {
            slot = Slot{hash, static_cast<std::uint32_t>(index)};
            ++count_;
        }
        return slot.index;
    }

    // Starts fetching the slot of name into the cache, for a caller that
    // knows a few names ahead which it will ask for: the misses of the next
    // names then overlap the work on this one.
    void Prefetch(std::string_view name) const {
#if defined(__GNUC__)
        __builtin_prefetch(&slots_[Hash(name) & (slots_.size() - 1)]);
#else
        static_cast<void>(name);
#endif
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

    // Eight bytes a slot: a section's table of keys may stand beside every
    // few lines of a file.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t index;  // kEmpty: the slot is empty
    };

    static std::uint32_t Hash(std::string_view name) {
        return static_cast<std::uint32_t>(std::hash<std::string_view>()(name));
    }

    // The slot that holds name, or the empty one where it would go.
    template <typename NameOf>
    std::size_t SlotOf(std::string_view name, std::uint32_t hash, NameOf nameOf) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at].index != kEmpty &&
               (slots_[at].hash != hash || nameOf(slots_[at].index) != name))
            at = (at + 1) & mask;
        return at;
    }

    // Twice the slots; the names in them are distinct, so their hashes
    // place them without asking for a name.
    void Grow() {
        std::vector<Slot> old(slots_.size() * 2, Slot{0, kEmpty});
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index == kEmpty) continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].index != kEmpty) at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace kwini

#endif
