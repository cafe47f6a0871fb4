// SPDX-License-Identifier: MIT
// The open-file registry's rules, on registries of the test's own.
#include "cache/frame_ini_text.h"
#include "cache/registry.h"
#include "counting_allocator.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

using kwinifile::IniFileRegistry;
using kwinifile::IniText;

IniText MakeText(const char* bytes) { return kwinifile::FrameIniText(bytes); }

// The bytes that a text frames.
std::string Held(const IniText* text) {
    if (text == nullptr) return "(no text)";
    return std::string(text->get() + kwinifile::kFrameLead,
                       text->searchLength - 2 * kwinifile::kFrameLead);
}

// The place of the first entry's text matching name, as a query sees it.
const char* TextPlace(IniFileRegistry& registry, const char* name) {
    const IniFileRegistry::ReadMark mark(registry);
    const IniText* text = mark.Find(name);
    return text == nullptr ? nullptr : text->get();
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
    const char* first = TextPlace(registry, "first");
    const char* last = TextPlace(registry, "last");
    EXPECT_TRUE(registry.ReleaseEntry("middle"));
    EXPECT_EQ(TextPlace(registry, "first"), first);
    EXPECT_EQ(TextPlace(registry, "last"), last);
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
    EXPECT_EQ(Held(IniFileRegistry::ReadMark(registry).Find("a")), "earlier");
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_EQ(Held(IniFileRegistry::ReadMark(registry).Find("a")), "later");
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_FALSE(registry.ReleaseEntry("a"));
}

// The read mark alone keeps a closed text alive: however many opens and
// closes try to free what waits meanwhile, the text stays whole and in place
// until the mark ends.
TEST(Registry, AReadMarkKeepsAClosedTextThroughLaterOpensAndCloses) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("a", MakeText("kept")));
    const IniFileRegistry::ReadMark mark(registry);
    const IniText* text = mark.Find("a");
    ASSERT_NE(text, nullptr);
    const char* place = text->get();
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(registry.AddEntry("b", MakeText("b")));
        EXPECT_TRUE(registry.ReleaseEntry("b"));
    }
    EXPECT_EQ(text->get(), place);
    EXPECT_EQ(Held(text), "kept");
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
        EXPECT_EQ(Held(mark.Find("c")), "c");
        EXPECT_EQ(Held(mark.Find("A")), "a1");
        EXPECT_EQ(mark.Find("b"), nullptr);
    }
    EXPECT_TRUE(registry.ReleaseEntry("a"));  // the oldest
    EXPECT_TRUE(registry.ReleaseEntry("c"));
    EXPECT_TRUE(registry.ReleaseEntry("a"));  // the only one
    ASSERT_TRUE(registry.AddEntry("d", MakeText("d")));
    const IniFileRegistry::ReadMark mark(registry);
    EXPECT_EQ(mark.Find("a"), nullptr);
    EXPECT_EQ(Held(mark.Find("d")), "d");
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
        EXPECT_EQ(Held(text), "kept");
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
