// SPDX-License-Identifier: MIT
#include "query/seen_names.h"

#include "platform/platform.h"

#include <cstdint>
#include <cstring>

namespace kwinifile {
namespace {

static_assert((SeenNames::kNamesInPlace * 4 / 3 & (SeenNames::kNamesInPlace * 4 / 3 - 1)) == 0,
              "the table's size is a power of two");

// FNV-1a: names are short, so a hash of a few steps a byte suffices.
std::uint32_t HashOf(const char* bytes, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
    }
    return hash;
}

}  // namespace

SeenNames::~SeenNames() {
    if (slots_ != inPlace_) platform::theHeap.release(slots_);
}

SeenNames::Slot* SeenNames::SlotOf(std::size_t start, std::size_t size,
                                   std::uint32_t hash) const {
    const std::size_t mask = slotCount_ - 1;
    // The low bits of FNV-1a mix poorly; the high ones are folded in.
    for (std::size_t at = (hash ^ hash >> 16) & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.size == 0) return &slot;
        if (slot.hash == hash && slot.size == size &&
            std::memcmp(text_ + slot.start, text_ + start, size) == 0)
            return &slot;
    }
}

bool SeenNames::Grow() {
    const std::size_t count = slotCount_ * 2;
    if (count > SIZE_MAX / sizeof(Slot)) return false;
    Slot* const larger = static_cast<Slot*>(platform::theHeap.allocate(count * sizeof(Slot)));
    if (larger == nullptr) return false;
    std::memset(larger, 0, count * sizeof(Slot));
    Slot* const old = slots_;
    const std::size_t oldCount = slotCount_;
    slots_ = larger;
    slotCount_ = count;
    for (std::size_t i = 0; i < oldCount; ++i) {
        if (old[i].size != 0) *SlotOf(old[i].start, old[i].size, old[i].hash) = old[i];
    }
    if (old != inPlace_) platform::theHeap.release(old);
    return true;
}

SeenNames::Answer SeenNames::Add(std::size_t start, std::size_t size) {
    const std::uint32_t hash = HashOf(text_ + start, size);
    Slot* slot = SlotOf(start, size, hash);
    if (slot->size != 0) return Answer::kSeen;
    // At most three quarters full, so that a probe ends soon at a free slot.
    if (full_) return Answer::kUnknown;
    if ((names_ + 1) * 4 > slotCount_ * 3) {
        if (!Grow()) {
            full_ = true;
            return Answer::kUnknown;
        }
        slot = SlotOf(start, size, hash);
    }
    *slot = Slot{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(size), hash};
    ++names_;
    return Answer::kNew;
}

}  // namespace kwinifile
