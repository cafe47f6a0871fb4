// SPDX-License-Identifier: MIT
// The view's two-byte lists of offsets against plain lists of the same
// offsets: each offset read back, and the count up to any value, where the
// offsets cross 64 KiB blocks one by one, skip many at once, or stand on
// their edges.
#include "analysis/text_offsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

using kwini::TextOffset;

void ExpectSameList(const std::vector<TextOffset>& offsets, const std::string& what) {
    kwini::TextOffsets list;
    list.Reserve(offsets.size(), offsets.empty() ? 0 : offsets.back() + 1);
    for (const TextOffset offset : offsets) list.Add(offset);
    list.Finish();
    ASSERT_EQ(list.size(), offsets.size()) << what;
    ASSERT_TRUE(std::equal(list.begin(), list.end(), offsets.begin(), offsets.end())) << what;
    std::vector<std::size_t> values = {0, 0xFFFF, 0x10000, 0xFFFFFFFFu, std::size_t{1} << 40};
    for (const TextOffset offset : offsets)
        values.insert(values.end(), {offset, offset + 1u, offset - 1u});
    for (const std::size_t value : values) {
        const std::size_t meant = static_cast<std::size_t>(
            std::upper_bound(offsets.begin(), offsets.end(), value,
                             [](std::size_t v, TextOffset at) { return v < at; }) -
            offsets.begin());
        EXPECT_EQ(list.CountUpTo(value), meant) << what << ", up to " << value;
        // The iterators serve the standard searches as well.
        EXPECT_EQ(static_cast<std::size_t>(
                      std::upper_bound(list.begin(), list.end(), value,
                                       [](std::size_t v, TextOffset at) { return v < at; }) -
                      list.begin()),
                  meant)
            << what << ", up to " << value;
    }
}

TEST(TextOffsets, ReadBackAndCountAsAPlainList) {
    const struct {
        const char* what;
        std::vector<TextOffset> offsets;
    } cases[] = {
        {"none", {}},
        {"one at 0", {0}},
        {"on the edges of blocks", {0, 0xFFFF, 0x10000, 0x1FFFF, 0x20000}},
        {"skipping many blocks", {5, 0x50000, 0x50001, 0xFFFF0000u, 0xFFFFFFFAu}},
        {"the first far from 0", {0x123456}},
    };
    for (const auto& c : cases) ExpectSameList(c.offsets, c.what);
}

// Runs of short and of long steps, so that the 64 offsets of a word of
// high bits lie in one block, or span many, in every mix.
TEST(TextOffsets, ReadBackAndCountLongListsOfMixedSteps) {
    std::mt19937 random(64);
    for (int round = 0; round < 6; ++round) {
        std::vector<TextOffset> offsets;
        std::size_t at = random() % 100;
        for (int i = 0; i < 3000 && at < 0xFFFFFFFFu; ++i) {
            offsets.push_back(static_cast<TextOffset>(at));
            const std::size_t kind = random() % 10;
            at += kind < 7 ? 1 + random() % 40 : kind < 9 ? 1 + random() % 0x20000 : 0x10000;
        }
        ExpectSameList(offsets, "round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace kwinifile_test
