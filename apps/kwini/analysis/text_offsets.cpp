// SPDX-License-Identifier: MIT
#include "analysis/text_offsets.h"

#include <algorithm>

namespace kwini {

void TextOffsets::Reserve(std::size_t count, std::size_t limit) {
    lows_.reserve(count);
    highs_.reserve(count / 64 + 1);
    starts_.reserve((limit >> 16) + 2);
}

void TextOffsets::Add(TextOffset offset) {
    const std::size_t index = lows_.size();
    const std::size_t high = offset >> 16;
    while (starts_.size() <= high) starts_.push_back(static_cast<TextOffset>(index));
    if (index % 64 == 0) highs_.push_back(static_cast<std::uint16_t>(high));
    lows_.push_back(static_cast<std::uint16_t>(offset & 0xFFFF));
}

void TextOffsets::Finish() { starts_.push_back(static_cast<TextOffset>(lows_.size())); }

TextOffset TextOffsets::operator[](std::size_t index) const {
    // From the high bits of the offset at or before it, a step over each
    // 64 KiB block that no offset between them begins, a few at most; past
    // those a search, since a sparse list (a file of LF lines has two CR
    // LFs) may have every block of the text between two offsets.
    std::size_t high = highs_[index / 64];
    for (int step = 0; step < 4; ++step, ++high) {
        if (starts_[high + 1] > index) return static_cast<TextOffset>(high << 16) | lows_[index];
    }
    high = static_cast<std::size_t>(
        std::upper_bound(starts_.begin() + static_cast<std::ptrdiff_t>(high) + 1, starts_.end(),
                         index) -
        starts_.begin() - 1);
    return static_cast<TextOffset>(high << 16) | lows_[index];
}

std::size_t TextOffsets::CountUpTo(std::size_t value) const {
    const std::size_t high = value >> 16;
    if (high + 1 >= starts_.size()) return size();
    const auto first = lows_.begin() + starts_[high], last = lows_.begin() + starts_[high + 1];
    const std::uint16_t low = static_cast<std::uint16_t>(value & 0xFFFF);
    return static_cast<std::size_t>(std::upper_bound(first, last, low) - lows_.begin());
}

}  // namespace kwini
