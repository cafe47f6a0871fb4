/* SPDX-License-Identifier: MIT */
// A set of item numbers found again by a hash of the item and a test of
// whether an item is the one sought: a 32-bit slot and a byte of the hash an
// item's room and no node, the names themselves staying in the text they
// were read from. The byte spares most tests of items that are not sought,
// each of which reads an item again from its text.
#ifndef KWINI_COMPARE_FLAT_INDEX_H
#define KWINI_COMPARE_FLAT_INDEX_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kwini {

class FlatIndex {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    FlatIndex() = default;
    // Room for items numbers, at a load of at most 3/4: linear probing then
    // looks at a few slots a search.
    explicit FlatIndex(std::size_t items)
        : slots_(items + items / 3 + 1, 0), tags_(slots_.size(), 0) {}

    // The number under hash for which is(number) holds, or kNone.
    template <typename Is>
    std::size_t Find(std::uint32_t hash, Is is) const {
        if (slots_.empty()) return kNone;
        for (std::size_t at = Home(hash);; at = Next(at)) {
            if (slots_[at] == 0) return kNone;
            if (tags_[at] == Tag(hash) && is(slots_[at] - 1)) return slots_[at] - 1;
        }
    }

    // Adds number under hash unless a number for which is holds is there
    // already. Returns that number, else number. At most as many as the
    // room was made for may be added.
    template <typename Is>
    std::size_t Insert(std::uint32_t hash, std::uint32_t number, Is is) {
        for (std::size_t at = Home(hash);; at = Next(at)) {
            if (slots_[at] == 0) {
                slots_[at] = number + 1;
                tags_[at] = Tag(hash);
                ++size_;
                return number;
            }
            if (tags_[at] == Tag(hash) && is(slots_[at] - 1)) return slots_[at] - 1;
        }
    }

    // How many numbers were added.
    std::size_t size() const { return size_; }

private:
    // Multiplying spreads the hash over any number of slots, no power of two
    // needed.
    std::size_t Home(std::uint32_t hash) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * slots_.size()) >> 32);
    }
    std::size_t Next(std::size_t at) const { return at + 1 == slots_.size() ? 0 : at + 1; }
    // The low bits, which Home leaves out for all but huge tables.
    static std::uint8_t Tag(std::uint32_t hash) { return static_cast<std::uint8_t>(hash); }

    std::vector<std::uint32_t> slots_;  // a number + 1, 0 for none
    std::vector<std::uint8_t> tags_;    // of each slot's hash
    std::size_t size_ = 0;
};

// A hash of bytes added one by one, whose high bits, which FlatIndex uses,
// depend on every byte.
class ByteHash {
public:
    void Add(char byte) { h_ = (h_ ^ static_cast<unsigned char>(byte)) * 0x100000001b3u; }
    std::uint32_t value() const {
        std::uint64_t h = h_ ^ (h_ >> 33);
        h *= 0xff51afd7ed558ccdu;
        h ^= h >> 33;
        return static_cast<std::uint32_t>(h >> 32);
    }

private:
    std::uint64_t h_ = 0xcbf29ce484222325u;
};

}  // namespace kwini

#endif
