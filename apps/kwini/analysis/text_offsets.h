/* SPDX-License-Identifier: MIT */
// A rising list of offsets in a text, about two bytes an offset: a file of
// many short lines keeps one or two of them a line. Each offset keeps its
// low 16 bits; the high bits are told by where each 64 KiB of the text
// begins in the list.
#ifndef KWINI_ANALYSIS_TEXT_OFFSETS_H
#define KWINI_ANALYSIS_TEXT_OFFSETS_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace kwini {

// An offset in the cached text: the library holds no text of 4 GiB.
using TextOffset = std::uint32_t;

class TextOffsets {
public:
    // Read-only, random access; an offset is given by value.
    class Iterator {
    public:
        using value_type = TextOffset;
        using difference_type = std::ptrdiff_t;
        using reference = TextOffset;
        using pointer = void;
        using iterator_category = std::random_access_iterator_tag;

        Iterator() = default;
        TextOffset operator*() const { return (*list_)[index_]; }
        TextOffset operator[](difference_type n) const { return *(*this + n); }
        Iterator& operator++() { return *this += 1; }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        Iterator& operator--() { return *this -= 1; }
        Iterator operator--(int) {
            Iterator before = *this;
            --*this;
            return before;
        }
        Iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator at, difference_type n) { return at += n; }
        friend Iterator operator+(difference_type n, Iterator at) { return at += n; }
        friend Iterator operator-(Iterator at, difference_type n) { return at -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a.index_ == b.index_;
        }
        friend bool operator!=(const Iterator& a, const Iterator& b) {
            return a.index_ != b.index_;
        }
        friend bool operator<(const Iterator& a, const Iterator& b) { return a.index_ < b.index_; }
        friend bool operator>(const Iterator& a, const Iterator& b) { return a.index_ > b.index_; }
        friend bool operator<=(const Iterator& a, const Iterator& b) {
            return a.index_ <= b.index_;
        }
        friend bool operator>=(const Iterator& a, const Iterator& b) {
            return a.index_ >= b.index_;
        }

    private:
        friend class TextOffsets;
        Iterator(const TextOffsets* list, std::size_t index) : list_(list), index_(index) {}
        const TextOffsets* list_ = nullptr;
        std::size_t index_ = 0;
    };

    // Room for count offsets below limit, so that the lists grow no more.
    void Reserve(std::size_t count, std::size_t limit);
    // Adds offset, which is above every offset added before.
    void Add(TextOffset offset);
    // Ends the adding: the list is read from here on.
    void Finish();

    // What an offset takes in the list, for a reckoning of the view's size.
    static constexpr std::size_t kBytesAnOffset = sizeof(std::uint16_t);

    std::size_t size() const { return lows_.size(); }
    bool empty() const { return lows_.empty(); }
    // index < size().
    TextOffset operator[](std::size_t index) const;
    TextOffset back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, size()); }

    // How many offsets are at most value, found without a search of the
    // whole list.
    std::size_t CountUpTo(std::size_t value) const;

private:
    std::vector<std::uint16_t> lows_;
    // starts_[h]: the index of the first offset of h << 16 or above; one
    // more than there are 64 KiB blocks up to the last offset.
    std::vector<TextOffset> starts_;
    // highs_[i]: the high bits of offset 64 * i, where a look-up starts.
    std::vector<std::uint16_t> highs_;
};

}  // namespace kwini

#endif
