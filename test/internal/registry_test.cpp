// SPDX-License-Identifier: MIT
// The open-file registry's rules, on registries of the test's own.
#include "cache/registry.h"
#include "counting_allocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kwinifile_test {
namespace {

using kwinifile::IniFileRegistry;
using kwinifile::IniText;

IniText MakeText(const char* bytes) {
    char* copy = new char[std::strlen(bytes) + 1];
    std::strcpy(copy, bytes);
    return IniText{std::shared_ptr<const char>(copy, std::default_delete<const char[]>()),
                   std::strlen(bytes)};
}

TEST(Registry, NamesDifferingInCaseShareOneCount) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("Dir/Settings.ini", MakeText("x")));
    ASSERT_TRUE(registry.FindEntry("DIR/settings.INI", true));
    EXPECT_TRUE(registry.ReleaseEntry("dir/settings.ini"));
    EXPECT_TRUE(registry.FindEntry("Dir/Settings.ini", false)) << "one reference is left";
    EXPECT_TRUE(registry.ReleaseEntry("DIR/SETTINGS.INI"));
    EXPECT_FALSE(registry.FindEntry("Dir/Settings.ini", false));
    EXPECT_FALSE(registry.ReleaseEntry("Dir/Settings.ini"));
}

TEST(Registry, FindWithoutAReferenceLeavesTheCount) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("a", MakeText("x")));
    registry.FindEntry("a", false);
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_FALSE(registry.FindEntry("a", false));
}

TEST(Registry, RemovingAnEntryMovesNoOtherText) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("first", MakeText("1")));
    ASSERT_TRUE(registry.AddEntry("middle", MakeText("2")));
    ASSERT_TRUE(registry.AddEntry("last", MakeText("3")));
    const char* first = registry.FindEntry("first", false).get();
    const char* last = registry.FindEntry("last", false).get();
    EXPECT_TRUE(registry.ReleaseEntry("middle"));
    EXPECT_EQ(registry.FindEntry("first", false).get(), first);
    EXPECT_EQ(registry.FindEntry("last", false).get(), last);
    EXPECT_FALSE(registry.FindEntry("middle", false));
}

TEST(Registry, ReleasingAnUnknownNameChangesNothing) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("a", MakeText("x")));
    EXPECT_FALSE(registry.ReleaseEntry("b"));
    EXPECT_TRUE(registry.FindEntry("a", false));
}

// Two first opens of one name at once both add an entry: the earlier one
// serves until it is released, then the later one.
TEST(Registry, TheEarliestOfTwoEntriesOfOneNameIsUsed) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("a", MakeText("earlier")));
    ASSERT_TRUE(registry.AddEntry("A", MakeText("later")));
    EXPECT_STREQ(registry.FindEntry("a", false).get(), "earlier");
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_STREQ(registry.FindEntry("a", false).get(), "later");
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_FALSE(registry.ReleaseEntry("a"));
}

TEST(Registry, TextOutlivesTheEntryWhileSomeoneHoldsIt) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("a", MakeText("kept")));
    const IniText held = registry.FindEntry("a", false);
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_STREQ(held.get(), "kept");
}

// The links that queries follow, after removals at each end of the table:
// every entry still in it is found, in order, and a new one after them.
TEST(Registry, EntriesAddedAfterRemovalsAtEitherEndAreFound) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("a", MakeText("a1")));
    ASSERT_TRUE(registry.AddEntry("b", MakeText("b")));
    EXPECT_TRUE(registry.ReleaseEntry("b"));  // the newest
    ASSERT_TRUE(registry.AddEntry("c", MakeText("c")));
    ASSERT_TRUE(registry.AddEntry("a", MakeText("a2")));
    {
        const IniFileRegistry::ReadMark mark(registry);
        ASSERT_NE(mark.Find("c"), nullptr);
        EXPECT_STREQ(mark.Find("c")->get(), "c");
        EXPECT_STREQ(mark.Find("A")->get(), "a1");
        EXPECT_EQ(mark.Find("b"), nullptr);
    }
    EXPECT_TRUE(registry.ReleaseEntry("a"));  // the oldest
    EXPECT_TRUE(registry.ReleaseEntry("c"));
    EXPECT_TRUE(registry.ReleaseEntry("a"));  // the only one
    ASSERT_TRUE(registry.AddEntry("d", MakeText("d")));
    const IniFileRegistry::ReadMark mark(registry);
    EXPECT_EQ(mark.Find("a"), nullptr);
    ASSERT_NE(mark.Find("d"), nullptr);
    EXPECT_STREQ(mark.Find("d")->get(), "d");
}

// A close while a query reads the text returns without waiting for it and
// leaves the text whole; a later open or close frees it, so nothing piles up.
TEST(Registry, ATextReadDuringItsLastCloseIsFreedAfterTheQuery) {
    const long before = LiveAllocations();
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("a", MakeText("kept")));
    {
        const IniFileRegistry::ReadMark mark(registry);
        const IniText* text = mark.Find("a");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(registry.ReleaseEntry("a"));
        EXPECT_EQ(mark.Find("a"), nullptr);
        EXPECT_STREQ(text->get(), "kept");
    }
    ASSERT_TRUE(registry.AddEntry("b", MakeText("b")));
    EXPECT_TRUE(registry.ReleaseEntry("b"));
    EXPECT_EQ(LiveAllocations(), before);
}

TEST(Registry, DestructionReleasesEntriesStillOpen) {
    const long before = LiveAllocations();
    {
        IniFileRegistry registry;
        ASSERT_TRUE(registry.AddEntry("a long file name that no short string holds", MakeText("1")));
        ASSERT_TRUE(registry.AddEntry("b", MakeText("2")));
        registry.FindEntry("b", true);
    }
    EXPECT_EQ(LiveAllocations(), before);
}

}  // namespace
}  // namespace kwinifile_test
