/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_SEEN_NAMES_H
#define KWINIFILE_QUERY_SEEN_NAMES_H

#include <cstddef>
#include <cstdint>

namespace kwinifile {

// The names a list has given so far, so that each is listed once: a hash set
// of places in one text, not copies of them. It lives for one list only, so
// nothing of a file outlasts the call. It starts in the object itself, which
// holds kNamesInPlace names; beyond that it moves to a block of the heap,
// doubling as it fills, freed with the object. Names are compared byte for
// byte, with case.
class SeenNames {
public:
    static constexpr std::size_t kNamesInPlace = 192;

    enum class Answer {
        kNew,   // not seen before, and added
        kSeen,  // seen before
        // Not in the set, which is full and could not grow for want of
        // memory: the caller has to find out itself whether it is new.
        kUnknown,
    };

    // text: the text every name lies in; it outlives the object.
    explicit SeenNames(const char* text) : text_(text) {}
    ~SeenNames();
    SeenNames(const SeenNames&) = delete;
    SeenNames& operator=(const SeenNames&) = delete;

    // Whether the size bytes (size > 0) at text + start were added before;
    // adds them when not and there is room. Offsets and sizes fit 32 bits,
    // as every cached text does.
    Answer Add(std::size_t start, std::size_t size);

private:
    struct Slot {
        std::uint32_t start;
        std::uint32_t size;  // 0: the slot is free
        std::uint32_t hash;
    };
    static constexpr std::size_t kSlotsInPlace = kNamesInPlace * 4 / 3;

    // The slot holding the name, or else the free slot where it belongs.
    Slot* SlotOf(std::size_t start, std::size_t size, std::uint32_t hash) const;
    // Moves every name to a table twice as large; false when memory for it
    // runs out, with the table as it was.
    bool Grow();

    const char* text_;
    Slot* slots_ = inPlace_;
    std::size_t slotCount_ = kSlotsInPlace;  // a power of two
    std::size_t names_ = 0;
    bool full_ = false;  // could not grow, takes no more names
    Slot inPlace_[kSlotsInPlace] = {};
};

}  // namespace kwinifile

#endif
