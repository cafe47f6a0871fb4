// SPDX-License-Identifier: MIT
// The open-file registry's rules, on registries of the test's own.
#include "cache/frame_ini_text.h"
#include "cache/registry.h"
#include "counting_allocator.h"
#include "counting_scheduling.h"
#include "figures.h"
#include "kwinifile.h"
#include "os_services.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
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
// each reach their own entry, whichever came in first. The lengths put the
// odd byte in each eight-byte word the comparison takes at once, in the
// first, second and third of them, and in the bytes left after the words.
TEST(Registry, NamesAlikeButForOneByteOrTheLengthAreTold) {
    for (const std::string base : {"dir/sub/settings-01.ini", "12345678", "123456789",
                                   "0123456789abcdef", "0123456789abcdef0",
                                   "0123456789abcdefghijklmn"}) {
        std::vector<std::string> names = {base};
        for (std::size_t i = 0; i < base.size(); ++i) {
            names.push_back(base);
            names.back()[i] = '#';
        }
        for (std::size_t length = 1; length < base.size(); ++length)
            names.push_back(base.substr(0, length));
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

// Queries on a quiet table take no lock: not to enter (the phase stood
// still), not to free (nothing waits), and not once what a held walk held
// back has been freed, for then nothing waits for a phase any more.
TEST(Reclamation, QuietQueriesTakeNoLock) {
    IniFileRegistry registry;
    ASSERT_TRUE(registry.AddEntry("other", MakeText("o")));
    const auto locksOfQueries = [&registry] {
        const long before = RegistryLockEntries();
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Held(IniFileRegistry::ReadMark(registry).Find("other")), "o");
        return RegistryLockEntries() - before;
    };
    EXPECT_EQ(locksOfQueries(), 0) << "on a table that never had a close";
    for (const Holding holding : {Holding::Walk, Holding::Text}) {
        const long empty = LiveAllocations();
        CloseUnderAMark(registry, holding);
        ASSERT_GT(LiveAllocations(), empty) << "nothing waited";
        IniFileRegistry::ReadMark(registry).Find("x");  // frees it
        ASSERT_EQ(LiveAllocations(), empty);
        EXPECT_EQ(locksOfQueries(), 0) << "after a mark holding its "
                                       << (holding == Holding::Walk ? "walk" : "text");
    }
}

// A query that gives up spinning (here at once) enters under the lock, and
// is counted as surely as one that did not: what it can reach is not freed
// before it ends, and is freed by the next call after.
TEST(Reclamation, AQueryEnteringUnderTheLockHoldsWhatItCanReach) {
    IniFileRegistry registry(kwinifile::Reclamation::Tuning{0, false});
    const long empty = LiveAllocations();
    ASSERT_TRUE(registry.AddEntry("a", MakeText("kept")));
    {
        const long locks = RegistryLockEntries();
        IniFileRegistry::ReadMark mark(registry);
        EXPECT_EQ(RegistryLockEntries(), locks + 1) << "entered without the lock";
        const IniText* text = mark.Find("a");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(registry.ReleaseEntry("a"));
        EXPECT_GT(LiveAllocations(), empty) << "freed under the query";
        EXPECT_EQ(Held(text), "kept");
    }
    EXPECT_FALSE(registry.FindEntry("a", false));
    EXPECT_EQ(LiveAllocations(), empty);
}

// Closes past the waiting limit, with a walk held, on a clock of the test's:
// the closes before the limit return without a pause; the one that takes
// the waiting bytes past it pauses until the walk ends, frees everything,
// and returns at that pause; and with the walk never ending, a close gives
// up once its clock has run the longest wait.
TEST(Reclamation, AClosePastTheLimitWaitsForTheWalkAndNoLonger) {
    using kwinifile::Reclamation;
    const std::string big(1 << 20, 'x');
    // Each entry holds a little more than big, so this many pass the limit.
    const auto closesToPass = static_cast<int>(Reclamation::kWaitingLimit / big.size());
    for (const int walkEndsAt : {1, 3, 0}) {  // the pause at which it ends; 0: never
        IniFileRegistry registry;
        const long before = LiveAllocations();
        std::optional<IniFileRegistry::ReadMark> walk(std::in_place, registry);
        int pausesAtTheEnd = -1;
        ScriptedPauses pauses([&](int pause) {
            if (pause == walkEndsAt) walk.reset();
        });
        for (int i = 1; i <= closesToPass; ++i) {
            ASSERT_TRUE(registry.AddEntry("big", kwinifile::FrameIniText(big)));
            ASSERT_TRUE(registry.ReleaseEntry("big"));
            if (i < closesToPass) ASSERT_EQ(pauses.Pauses(), 0) << "close " << i << " waited";
        }
        pausesAtTheEnd = pauses.Pauses();
        if (walkEndsAt != 0) {
            EXPECT_EQ(pausesAtTheEnd, walkEndsAt) << "the close went on waiting";
            EXPECT_EQ(LiveAllocations(), before) << "the close returned with texts held";
        } else {
            EXPECT_EQ(pausesAtTheEnd, static_cast<int>(Reclamation::kLongestWaitMs));
            EXPECT_GT(LiveAllocations(), before);
            walk.reset();
            EXPECT_FALSE(registry.FindEntry("big", false));
            EXPECT_EQ(LiveAllocations(), before) << "freed by the call after the walk";
        }
    }
}

// The clock that bounds a close's wait moves a millisecond at a time, not a
// timer tick (some 15.6 ms on Windows) at a time, which would stretch a wait
// of 50 to nearly 66. Its smallest step of many is asserted: a thread that
// loses its processor between two readings sees a larger one.
TEST(Reclamation, TheWaitsClockStepsByAMillisecond) {
    std::uint64_t smallest = UINT64_MAX;
    std::uint64_t last = NativeMilliseconds();
    for (int step = 0; step < 20; ++step) {
        std::uint64_t now;
        while ((now = NativeMilliseconds()) == last) {
        }
        if (step > 0) smallest = std::min(smallest, now - last);  // the first began mid-step
        last = now;
    }
    EXPECT_EQ(smallest, 1u);
}

// The same on the real clock, with the walk on a thread of its own that ends
// after the close past the limit has begun: when the close returns, either
// it freed everything or it waited its longest; once the walk has ended,
// the next call frees everything.
TEST(Reclamation, ClosesPastTheLimitWaitForAHeldWalk) {
    using Clock = std::chrono::steady_clock;
    using kwinifile::Reclamation;
    const std::string big(1 << 20, 'x');
    const auto closesToPass = static_cast<int>(Reclamation::kWaitingLimit / big.size());
    IniFileRegistry registry;
    const long before = LiveAllocations();
    std::atomic<bool> walking{false};
    std::atomic<bool> closing{false};
    std::thread walker([&] {
        IniFileRegistry::ReadMark walk(registry);
        walking = true;
        while (!closing) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
    while (!walking) std::this_thread::yield();
    for (int i = 1; i < closesToPass; ++i) {
        ASSERT_TRUE(registry.AddEntry("big", kwinifile::FrameIniText(big)));
        ASSERT_TRUE(registry.ReleaseEntry("big"));
    }
    ASSERT_TRUE(registry.AddEntry("big", kwinifile::FrameIniText(big)));
    closing = true;
    const Clock::time_point start = Clock::now();
    ASSERT_TRUE(registry.ReleaseEntry("big"));
    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const bool freed = LiveAllocations() == before;
    walker.join();
    // The library counts whole milliseconds of its own clock.
    if (!freed) EXPECT_GE(waited, Reclamation::kLongestWaitMs - 1.0) << "gave up early";
    EXPECT_FALSE(registry.FindEntry("big", false));
    EXPECT_EQ(LiveAllocations(), before);
    ReportFigures("waiting limit " + std::to_string(Reclamation::kWaitingLimit >> 20) +
                  " MiB of 1 MiB texts: the close past it waited " + std::to_string(waited) +
                  " ms for a walk that ends 20 ms after the close began, and " +
                  (freed ? "freed everything" : "gave up"));
}

// A mark that finds again holds only the text of its latest find: the
// earlier one, pinned until then, is freed by its close.
TEST(Reclamation, AMarkHoldsOnlyTheTextOfItsLatestFind) {
    IniFileRegistry registry;
    const std::string large(IniFileRegistry::kPinnedFrom, 'L');
    const long empty = LiveAllocations();
    ASSERT_TRUE(registry.AddEntry("b", kwinifile::FrameIniText("b" + large)));
    const long onlyB = LiveAllocations();
    ASSERT_TRUE(registry.AddEntry("a", kwinifile::FrameIniText("a" + large)));
    {
        IniFileRegistry::ReadMark mark(registry);
        ASSERT_NE(mark.Find("a"), nullptr);
        const IniText* text = mark.Find("b");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(registry.ReleaseEntry("a"));
        EXPECT_EQ(LiveAllocations(), onlyB) << "the earlier find's text held back";
        EXPECT_TRUE(registry.ReleaseEntry("b"));
        EXPECT_EQ(Held(text), "b" + large);
    }
    EXPECT_FALSE(registry.FindEntry("b", false));
    EXPECT_EQ(LiveAllocations(), empty);
}

// A query that found every pin cell of its slot taken holds its text by a
// count on the entry: the text stays whole through its close, and the first
// call after that query ends frees it, while the queries in the cells go on.
TEST(Reclamation, AQueryBeyondTheCellsHoldsItsTextUntilTheNextCall) {
    IniFileRegistry registry(kwinifile::Reclamation::Tuning{kwinifile::Reclamation::kSpinLimit, true});
    const std::string large(IniFileRegistry::kPinnedFrom, 'L');
    std::vector<std::unique_ptr<IniFileRegistry::ReadMark>> inCells;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "cell" + std::to_string(i);
        ASSERT_TRUE(registry.AddEntry(name.c_str(), kwinifile::FrameIniText(large)));
        inCells.push_back(std::make_unique<IniFileRegistry::ReadMark>(registry));
        ASSERT_NE(inCells.back()->Find(name.c_str()), nullptr);
    }
    const long withoutA = LiveAllocations();
    ASSERT_TRUE(registry.AddEntry("a", kwinifile::FrameIniText("a" + large)));
    {
        IniFileRegistry::ReadMark beyond(registry);
        const IniText* text = beyond.Find("a");
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(registry.ReleaseEntry("a"));
        EXPECT_TRUE(registry.FindEntry("cell0", false));
        EXPECT_EQ(Held(text), "a" + large);
    }
    EXPECT_EQ(IniFileRegistry::ReadMark(registry).Find("a"), nullptr);
    EXPECT_EQ(LiveAllocations(), withoutA) << "not freed by the call after the query";
}

// More queries holding large texts in one slot than it has pin cells, on
// one processor and in one slot of the hint: each still holds back only its
// own text, so every close of another file frees that file's text before it
// returns, and the waiting limit is never neared; the held texts stay whole
// through their closes and are freed by the call after the queries.
TEST(Reclamation, QueriesBeyondASlotsCellsHoldOnlyTheirOwnTexts) {
    constexpr int kQueries = 64;
    constexpr int kFiles = 16;  // four queries to each
    const std::string large(IniFileRegistry::kPinnedFrom, 'L');
    const std::string other(1 << 20, 'o');
    const struct {
        const char* what;
        bool oneSlot;  // else every query is moved to one processor
    } cases[] = {{"one processor", false}, {"one slot", true}};
    for (const auto& c : cases) {
        IniFileRegistry registry(kwinifile::Reclamation::Tuning{kwinifile::Reclamation::kSpinLimit, c.oneSlot});
        std::vector<std::thread> queries;
        queries.reserve(kQueries);
        const long before = LiveAllocations();
        for (int f = 0; f < kFiles; ++f) {
            const std::string name = "held" + std::to_string(f);
            ASSERT_TRUE(registry.AddEntry(name.c_str(), kwinifile::FrameIniText(name + large)));
        }
        std::atomic<bool> go{false};
        std::atomic<int> found{0};
        std::atomic<bool> release{false};
        std::atomic<int> wrong{0};
        for (int q = 0; q < kQueries; ++q) {
            queries.emplace_back([&, q] {
                while (!go) std::this_thread::yield();
                const std::string name = "held" + std::to_string(q % kFiles);
                IniFileRegistry::ReadMark mark(registry);
                const IniText* text = mark.Find(name.c_str());
                ++found;
                while (!release) std::this_thread::yield();
                if (text == nullptr || Held(text) != name + large) ++wrong;
            });
        }
        bool moved = true;
        if (!c.oneSlot)
            for (std::thread& query : queries) moved = MoveThreadToProcessor(query, 0) && moved;
        go = true;
        while (found < kQueries) std::this_thread::yield();
        for (int f = 0; f < kFiles; ++f) EXPECT_TRUE(registry.ReleaseEntry(("held" + std::to_string(f)).c_str()));
        const long held = LiveAllocations();
        int heldBack = 0;
        for (int round = 0; round < 2 * static_cast<int>(kwinifile::Reclamation::kWaitingLimit / other.size()); ++round) {
            ASSERT_TRUE(registry.AddEntry("other", kwinifile::FrameIniText(other)));
            ASSERT_TRUE(registry.ReleaseEntry("other"));
            if (LiveAllocations() != held) ++heldBack;
        }
        EXPECT_EQ(heldBack, 0) << c.what << ": closes of another file held back";
        release = true;
        for (std::thread& query : queries) query.join();
        EXPECT_EQ(wrong.load(), 0) << c.what;
        EXPECT_FALSE(registry.FindEntry("other", false));
        EXPECT_EQ(LiveAllocations(), before) << c.what;
        if (!c.oneSlot && !moved) ReportFigures("one processor: threads here are not slotted by processor");
    }
}

}  // namespace
}  // namespace kwinifile_test
