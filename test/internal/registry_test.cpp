// SPDX-License-Identifier: MIT
// The open-file registry's rules, on registries of the test's own.
#include "cache/frame_ini_text.h"
#include "cache/registry.h"
#include "counting_allocator.h"
#include "figures.h"
#include "kwinifile.h"
#include "os_services.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace kwinifile_test {
namespace {

using kwinifile::IniFileRegistry;
using kwinifile::IniText;
using kwinifile::platform::FileNamesMatch;

IniText MakeText(const char* bytes) { return kwinifile::FrameIniText(bytes); }

// The bytes that a text frames.
std::string Held(const IniText* text) {
    if (text == nullptr) return "(no text)";
    return std::string(text->get() + kwinifile::kFrameLead,
                       text->searchLength - 2 * kwinifile::kFrameLead);
}

// The place of the first entry's text matching name, as a query sees it.
const char* TextPlace(IniFileRegistry& registry, const char* name) {
    IniFileRegistry::ReadMark mark(registry);
    const IniText* text = mark.Find(name);
    return text == nullptr ? nullptr : text->get();
}

// Spellings that the platform's rule takes for one name raise and drop one
// count; where it tells them apart (POSIX: letter case), they reach nothing.
TEST(Registry, SpellingsOfOneNameShareOneCount) {
    const bool folded = FileNamesMatch("DIR/settings.INI", "Dir/Settings.ini");
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("Dir/Settings.ini", MakeText("x")));
    EXPECT_EQ(registry.FindEntry("DIR/settings.INI", true), folded);
    EXPECT_EQ(registry.ReleaseEntry("dir/settings.ini"), folded);
    EXPECT_TRUE(registry.FindEntry("Dir/Settings.ini", false)) << "one reference is left";
    EXPECT_EQ(registry.ReleaseEntry("DIR/SETTINGS.INI"), folded);
    EXPECT_EQ(registry.FindEntry("Dir/Settings.ini", false), !folded);
    EXPECT_EQ(registry.ReleaseEntry("Dir/Settings.ini"), !folded);
    EXPECT_FALSE(registry.FindEntry("Dir/Settings.ini", false));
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
    ASSERT_TRUE(registry.AddEntry("a", MakeText("later")));
    EXPECT_EQ(Held(IniFileRegistry::ReadMark(registry).Find("a")), "earlier");
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_EQ(Held(IniFileRegistry::ReadMark(registry).Find("a")), "later");
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_FALSE(registry.ReleaseEntry("a"));
}

// Names spelled byte for byte as a later entry's still reach the earliest
// entry that matches them by the platform's rule, whatever the order in
// which case twins and exact duplicates came in, and after each close of
// the earliest entry. Each entry's text is its place in the order, and
// every spelling is asked for by a query; the earliest entry is then opened
// and closed by its own spelling, and closed away.
TEST(Registry, EveryNameReachesTheEarliestMatchInEveryOrder) {
    const std::vector<std::string> spellings = {"A.ini", "a.INI", "a.ini", "a.ini"};
    std::vector<std::string> order = spellings;
    std::sort(order.begin(), order.end());
    do {
        IniFileRegistry registry;
        ASSERT_TRUE(registry.AddEntry("b.ini", MakeText("other")));
        // The entries still in the table, oldest first: name and text.
        std::vector<std::pair<std::string, std::string>> entries;
        for (std::size_t i = 0; i < order.size(); ++i) {
            entries.emplace_back(order[i], std::to_string(i));
            ASSERT_TRUE(registry.AddEntry(order[i].c_str(), MakeText(entries.back().second.c_str())));
        }
        std::string added;
        for (const std::string& name : order) added += name + " ";
        while (!entries.empty()) {
            for (const std::string& query : spellings) {
                std::string expected = "(no text)";
                for (const auto& entry : entries) {
                    if (FileNamesMatch(entry.first.c_str(), query.c_str())) {
                        expected = entry.second;
                        break;
                    }
                }
                EXPECT_EQ(Held(IniFileRegistry::ReadMark(registry).Find(query.c_str())), expected)
                    << "added " << added << "asked " << query;
            }
            const std::string closer = entries.front().first;
            ASSERT_TRUE(registry.FindEntry(closer.c_str(), true));
            ASSERT_TRUE(registry.ReleaseEntry(closer.c_str()));
            ASSERT_TRUE(registry.ReleaseEntry(closer.c_str())) << "added " << added;
            entries.erase(entries.begin());
        }
        EXPECT_EQ(IniFileRegistry::ReadMark(registry).Find("a.ini"), nullptr) << "added " << added;
        EXPECT_EQ(Held(IniFileRegistry::ReadMark(registry).Find("b.ini")), "other") << "added " << added;
    } while (std::next_permutation(order.begin(), order.end()));
}

// Names alike but for one byte, wherever it lies, or but for their length,
// each reach their own entry, whichever came in first.
TEST(Registry, NamesAlikeButForOneByteOrTheLengthAreTold) {
    const std::string base = "dir/sub/settings-01.ini";  // whole words and a tail
    std::vector<std::string> names = {base};
    for (std::size_t i = 0; i < base.size(); ++i) {
        names.push_back(base);
        names.back()[i] = '#';
    }
    for (std::size_t length = 1; length < base.size(); ++length) names.push_back(base.substr(0, length));
    for (const bool reversed : {false, true}) {
        IniFileRegistry registry;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[reversed ? names.size() - 1 - i : i];
            ASSERT_TRUE(registry.AddEntry(name.c_str(), MakeText(name.c_str())));
        }
        IniFileRegistry::ReadMark mark(registry);
        for (const std::string& name : names) EXPECT_EQ(Held(mark.Find(name.c_str())), name);
    }
}

// The read mark alone keeps a closed text alive: however many opens and
// closes try to free what waits meanwhile, the text stays whole and in place
// until the mark ends.
TEST(Registry, AReadMarkKeepsAClosedTextThroughLaterOpensAndCloses) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("a", MakeText("kept")));
    IniFileRegistry::ReadMark mark(registry);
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
        IniFileRegistry::ReadMark mark(registry);
        EXPECT_EQ(Held(mark.Find("c")), "c");
        EXPECT_EQ(Held(mark.Find("a")), "a1");
        EXPECT_EQ(mark.Find("b"), nullptr);
    }
    EXPECT_TRUE(registry.ReleaseEntry("a"));  // the oldest
    EXPECT_TRUE(registry.ReleaseEntry("c"));
    EXPECT_TRUE(registry.ReleaseEntry("a"));  // the only one
    ASSERT_TRUE(registry.AddEntry("d", MakeText("d")));
    IniFileRegistry::ReadMark mark(registry);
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
        IniFileRegistry::ReadMark mark(registry);
        const IniText* text = mark.Find("a");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(registry.ReleaseEntry("a"));
        EXPECT_EQ(Held(text), "kept");
        EXPECT_EQ(mark.Find("a"), nullptr);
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

// What a mark holds back when it ends, by what it was doing: a mark still in
// its walk holds back every entry closed meanwhile (here one in each phase's
// list), a mark that found a text large enough to pin only that text.
enum class Holding { Walk, Text };

// Closes a and b while a mark of the kind given is held, then ends the mark
// and makes no call after it, so that both still wait.
void CloseUnderAMark(IniFileRegistry& registry, Holding holding) {
    ASSERT_TRUE(registry.AddEntry(
        "a", kwinifile::FrameIniText(std::string(IniFileRegistry::kPinnedFrom, 'a'))));
    ASSERT_TRUE(registry.AddEntry("b", MakeText("b")));
    IniFileRegistry::ReadMark mark(registry);
    if (holding == Holding::Text) ASSERT_NE(mark.Find("a"), nullptr);
    EXPECT_TRUE(registry.ReleaseEntry("a"));
    EXPECT_TRUE(registry.ReleaseEntry("b"));
}

TEST(Reclamation, DestructionFreesWhatWaits) {
    for (const Holding holding : {Holding::Walk, Holding::Text}) {
        const long before = LiveAllocations();
        {
            IniFileRegistry registry;
            CloseUnderAMark(registry, holding);
        }
        EXPECT_EQ(LiveAllocations(), before) << static_cast<int>(holding);
    }
}

// Once the mark has ended, the next call of whatever kind frees what it held
// back, and the call's own work is all that is left allocated.
TEST(Reclamation, TheNextCallOfAnyKindFreesWhatWaits) {
    const struct {
        const char* what;
        bool (*call)(IniFileRegistry& registry);
        int entriesAfter;  // of "other" and "new", counted in entries
    } calls[] = {
        {"a query", [](IniFileRegistry& r) { return IniFileRegistry::ReadMark(r).Find("x") == nullptr; }, 1},
        {"an open of an open name", [](IniFileRegistry& r) { return r.FindEntry("other", true); }, 1},
        {"a close that is not the last", [](IniFileRegistry& r) { return r.ReleaseEntry("other"); }, 1},
        {"a first open", [](IniFileRegistry& r) { return r.AddEntry("new", MakeText("n")); }, 2},
        {"a last close", [](IniFileRegistry& r) { return r.ReleaseEntry("other") && r.ReleaseEntry("other"); }, 0},
    };
    for (const Holding holding : {Holding::Walk, Holding::Text}) {
        for (const auto& c : calls) {
            IniFileRegistry registry;
            const long empty = LiveAllocations();
            ASSERT_TRUE(registry.AddEntry("other", MakeText("o")));
            ASSERT_TRUE(registry.FindEntry("other", true));
            const long entryBlocks = LiveAllocations() - empty;
            CloseUnderAMark(registry, holding);
            EXPECT_GT(LiveAllocations(), empty + entryBlocks) << c.what << ": nothing waited";
            EXPECT_TRUE(c.call(registry)) << c.what;
            EXPECT_EQ(LiveAllocations(), empty + c.entriesAfter * entryBlocks)
                << c.what << " after a mark holding its " << (holding == Holding::Walk ? "walk" : "text");
        }
    }
}

// A query held up in its search or copy holds its own text and nothing more,
// however much is opened and closed meanwhile: its file's own text once
// closed, and one entry of the file that comes and goes.
TEST(Reclamation, AHeldQueryHoldsOnlyItsOwnText) {
    ScratchDirectory dir;
    const std::string held = dir.Write("held.ini", "[S]\r\nk=v\r\n" + std::string(65536, 'x'));
    const std::string churned = dir.Write("churned.ini", "[S]\r\nk=w\r\n" + std::string(65536, 'y'));
    const long before = LiveAllocations();
    ASSERT_EQ(KwIniFileOpen(held.c_str()), KWINIFILE_OK);
    const long entryBlocks = LiveAllocations() - before;
    long most = 0;
    {
        IniFileRegistry::ReadMark mark(kwinifile::TheRegistry());
        ASSERT_NE(mark.Find(held.c_str()), nullptr);
        EXPECT_EQ(KwIniFileClose(held.c_str()), KWINIFILE_OK);
        for (int round = 0; round < 20000; ++round) {
            ASSERT_EQ(KwIniFileOpen(churned.c_str()), KWINIFILE_OK);
            most = std::max(most, LiveAllocations() - before);
            ASSERT_EQ(KwIniFileClose(churned.c_str()), KWINIFILE_OK);
        }
    }
    EXPECT_LE(most, 2 * entryBlocks) << "entries held back";
    EXPECT_EQ(KwIniFileClose(churned.c_str()), KWINIFILE_FAILED);  // the call after the query
    EXPECT_EQ(LiveAllocations(), before);
}

// Threads that query, open and close, moved from processor to processor
// while they run, leave every count balanced: once they have joined, one
// open and close frees all that waited. A query that lowered the counter of
// the processor it ended on, not the one it raised, would leave a counter
// raised for good and nothing freed after.
TEST(Reclamation, AfterThreadsJoinOneOpenAndCloseFreeEverything) {
    ScratchDirectory dir;
    constexpr int kWorkers = 4;
    std::vector<std::thread> workers;
    workers.reserve(kWorkers);
    const std::string shared = dir.Write("shared.ini", "[S]\r\nk=v\r\n");
    const std::string prefix(200, 'p');
    const long before = LiveAllocations();
    // Entries before every file the threads use, with names alike for long,
    // so that a walk takes microseconds and moves land inside walks.
    constexpr int kCrowd = 200;
    for (int i = 0; i < kCrowd; ++i)
        ASSERT_TRUE(kwinifile::TheRegistry().AddEntry((prefix + std::to_string(i)).c_str(), MakeText("")));
    std::atomic<int> wrong{0};
    std::atomic<int> finished{0};
    for (int t = 0; t < kWorkers; ++t) {
        workers.emplace_back([&, t] {
            const std::string own = dir.Write("own" + std::to_string(t) + ".ini", "[S]\r\nk=o\r\n");
            char value[8];
            for (int round = 0; round < 1000; ++round) {
                for (const std::string* file : {&shared, &own}) {
                    if (KwIniFileOpen(file->c_str()) != KWINIFILE_OK) ++wrong;
                }
                for (const std::string* file : {&shared, &own}) {
                    if (KwIniFileGetString(file->c_str(), "S", "k", value, sizeof value, nullptr) !=
                        KWINIFILE_OK)
                        ++wrong;
                }
                for (const std::string* file : {&own, &shared}) {
                    if (KwIniFileClose(file->c_str()) != KWINIFILE_OK) ++wrong;
                }
            }
            ++finished;
        });
    }
    int moves = 0;
    // Joined before the workers, whose handles it uses.
    std::thread mover([&] {
        for (unsigned step = 0; finished < kWorkers; ++step) {
            for (int t = 0; t < kWorkers; ++t) moves += MoveThreadToProcessor(workers[t], step + t);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    mover.join();
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(wrong.load(), 0);
    for (int i = 0; i < kCrowd; ++i)
        EXPECT_TRUE(kwinifile::TheRegistry().ReleaseEntry((prefix + std::to_string(i)).c_str()));

    ASSERT_EQ(KwIniFileOpen(shared.c_str()), KWINIFILE_OK);
    ASSERT_EQ(KwIniFileClose(shared.c_str()), KWINIFILE_OK);
    EXPECT_EQ(LiveAllocations(), before);
    ReportFigures("reclamation: " + std::to_string(moves) + " forced processor moves among " +
                  std::to_string(kWorkers) + " threads querying, opening and closing");
}

// A walk held up holds back every entry closed meanwhile, up to the limit;
// past it a close waits for the walk, and returns once the walk has ended
// with what it held back freed, or after its pauses while the walk goes on.
TEST(Reclamation, ClosesPastTheLimitWaitForAHeldWalk) {
    using Clock = std::chrono::steady_clock;
    const std::string big(1 << 20, 'x');
    const auto closesToPass = static_cast<int>(IniFileRegistry::kWaitingLimit / big.size()) + 1;
    IniFileRegistry registry;
    const long before = LiveAllocations();

    // The milliseconds that the close past the limit took.
    auto closePastTheLimit = [&](std::atomic<bool>& closing) {
        for (int i = 0; i < closesToPass; ++i) {
            EXPECT_TRUE(registry.AddEntry("big", kwinifile::FrameIniText(big)));
            if (i + 1 < closesToPass) EXPECT_TRUE(registry.ReleaseEntry("big"));
        }
        closing = true;
        const Clock::time_point start = Clock::now();
        EXPECT_TRUE(registry.ReleaseEntry("big"));
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };

    // The walk, on a thread of its own, ends while the close waits: the
    // close frees it all.
    std::atomic<bool> walking{false};
    std::atomic<bool> closing{false};
    std::thread walker([&] {
        IniFileRegistry::ReadMark walk(registry);
        walking = true;
        while (!closing) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    while (!walking) std::this_thread::yield();
    const double endedWait = closePastTheLimit(closing);
    walker.join();
    EXPECT_EQ(LiveAllocations(), before) << "freed once the walk ended";

    // The walk goes on: the close gives up after its pauses, bounded.
    double heldWait;
    {
        IniFileRegistry::ReadMark stuck(registry);
        std::atomic<bool> unused{false};
        heldWait = closePastTheLimit(unused);
        EXPECT_GT(LiveAllocations(), before);
    }
    EXPECT_LT(heldWait, 5000.0);
    EXPECT_FALSE(registry.FindEntry("big", false));
    EXPECT_EQ(LiveAllocations(), before);
    ReportFigures("waiting limit " + std::to_string(IniFileRegistry::kWaitingLimit >> 20) +
                  " MiB of 1 MiB texts: a close past it waited " + std::to_string(endedWait) +
                  " ms for a walk that ended 20 ms after the close began, and " +
                  std::to_string(heldWait) + " ms before giving up on one that did not end");
}

}  // namespace
}  // namespace kwinifile_test
