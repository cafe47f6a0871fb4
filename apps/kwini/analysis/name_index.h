/* SPDX-License-Identifier: MIT */
// Names to indexes for a pass over a file of a million sections: a flat
// table that finds a name with one probe, where a table of nodes would miss
// the processor's caches several times a name and so cost more per name the
// larger the file.
#ifndef KWINI_ANALYSIS_NAME_INDEX_H
#define KWINI_ANALYSIS_NAME_INDEX_H

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace kwini {

class NameIndex {
public:
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    // Room for up to capacity names.
    explicit NameIndex(std::size_t capacity = 0) {
        std::size_t size = 16;
        while (size < capacity * 2) size *= 2;
        slots_.assign(size, Slot{0, kAbsent});
    }

    // The index of name, or kAbsent. nameOf(i) gives the name of index i.
    template <typename NameOf>
    std::size_t Find(std::string_view name, NameOf nameOf) const {
        return slots_[SlotOf(name, Hash(name), nameOf)].index;
    }

    // The index of name when it is there; otherwise adds it with index and
    // returns index. At most capacity names may be added.
    template <typename NameOf>
    std::size_t Emplace(std::string_view name, std::size_t index, NameOf nameOf) {
        const std::size_t hash = Hash(name);
        Slot& slot = slots_[SlotOf(name, hash, nameOf)];
        if (slot.index == kAbsent) slot = Slot{hash, index};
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
    struct Slot {
        std::size_t hash;
        std::size_t index;  // kAbsent: the slot is empty
    };

    static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>()(name); }

    // The slot that holds name, or the empty one where it would go.
    template <typename NameOf>
    std::size_t SlotOf(std::string_view name, std::size_t hash, NameOf nameOf) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = hash & mask;
        while (slots_[at].index != kAbsent &&
               (slots_[at].hash != hash || nameOf(slots_[at].index) != name))
            at = (at + 1) & mask;
        return at;
    }

    std::vector<Slot> slots_;
};

}  // namespace kwini

#endif
