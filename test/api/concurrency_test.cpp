// SPDX-License-Identifier: MIT
// Many client threads at once. Run under a sanitizer to see the races these
// tests provoke; without one they still check every answer.
#include "figures.h"
#include "heap_figure.h"
#include "kwinifile.h"
#include "opened_ini.h"
#include "os_services.h"
#include "repetitions.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace kwinifile_test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kThreads = 8;
constexpr int kRounds = 300;
// Twice the cores, so that threads are preempted inside the library too.
const int kStressThreads =
    static_cast<int>(std::max(2u * std::thread::hardware_concurrency(), 4u));
constexpr auto kStressTime = std::chrono::seconds(2);

TEST(Concurrency, ThreadsOpenQueryAndCloseTheSameNames) {
    ScratchDirectory dir;
    const std::string files[] = {dir.Write("a.ini", "[S]\r\nk=a\r\n"),
                                 dir.Write("b.ini", "[S]\r\nk=b\r\n")};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                const std::string& file = files[(t + round) % 2];
                const std::string expected = file == files[0] ? "a" : "b";
                if (KwIniFileOpen(file.c_str()) != KWINIFILE_OK) ++wrong;
                if (GetString(file.c_str(), "S", "k").value != expected) ++wrong;
                if (KwIniFileClose(file.c_str()) != KWINIFILE_OK) ++wrong;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    for (const std::string& file : files) EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_FAILED);
}

// A client that queries a name it holds no reference to, while another
// thread closes the last one: the query must see the whole text or none.
TEST(Concurrency, QueryRacingTheLastCloseSeesTheTextOrNothing) {
    ScratchDirectory dir;
    const std::string value(2000, 'v');
    const std::string file = dir.Write("race.ini", "[S]\r\nk=" + value + "\r\n");
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::thread opener([&] {
        for (int round = 0; round < Repetitions(kRounds * 4, kRounds / 10); ++round) {
            if (KwIniFileOpen(file.c_str()) != KWINIFILE_OK) ++wrong;
            if (KwIniFileClose(file.c_str()) != KWINIFILE_OK) ++wrong;
        }
        done = true;
    });
    std::vector<std::thread> readers;
    for (int t = 0; t < kThreads - 1; ++t) {
        readers.emplace_back([&] {
            while (!done) {
                const StringAnswer answer = GetString(file.c_str(), "S", "k");
                if (answer.result == KWINIFILE_OK ? answer.value != value
                                                  : answer.result != KWINIFILE_FAILED) {
                    ++wrong;
                }
            }
        });
    }
    opener.join();
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

// A cheap generator of its own per thread: the mix of calls differs from run
// to run only through the scheduler.
class Choices {
public:
    explicit Choices(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    std::uint32_t Below(std::uint32_t bound) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ % bound;
    }

private:
    std::uint32_t state_;
};

// Names every thread opens and closes, each holding a value of its own in
// its last section, so a query reads the whole text.
struct StressFile {
    std::string name;
    std::string value;
};

std::vector<StressFile> WriteStressFiles(const ScratchDirectory& dir, const std::string& prefix,
                                         int count) {
    std::vector<StressFile> files;
    for (int i = 0; i < count; ++i) {
        const std::string value = prefix + std::to_string(i);
        std::string bytes;
        for (int section = 0; section < 50; ++section) {
            bytes += "[s" + std::to_string(section) + "]\r\nk=other\r\n";
        }
        bytes += "[last]\r\nk=" + value + "\r\nn=" + std::to_string(i) + "\r\n";
        files.push_back({dir.Write(prefix + std::to_string(i) + ".ini", bytes), value});
    }
    return files;
}

// Entries added and removed while other threads query: queries of a name held
// open all along never fail, whatever is added after or removed before its
// entry, and queries of a name that other threads open for the first time
// and close see its whole text or nothing. The openers run a fixed number of
// rounds while the queries never pause, so a close that waited for a moment
// without queries would never end.
TEST(Concurrency, FirstOpensAndLastClosesRacingQueries) {
    ScratchDirectory dir;
    const std::vector<StressFile> held = WriteStressFiles(dir, "held", 1);
    const std::vector<StressFile> churned = WriteStressFiles(dir, "churned", 2);
    ASSERT_EQ(KwIniFileOpen(held[0].name.c_str()), KWINIFILE_OK);
    std::atomic<int> openersLeft{kThreads / 2};
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads / 2; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                for (const StressFile& file : churned) {
                    if (KwIniFileOpen(file.name.c_str()) != KWINIFILE_OK) ++wrong;
                }
                // The other order, so that the oldest entry is not always
                // the one to go first.
                for (auto it = churned.rbegin(); it != churned.rend(); ++it) {
                    if (KwIniFileClose(it->name.c_str()) != KWINIFILE_OK) ++wrong;
                }
            }
            --openersLeft;
        });
    }
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (long query = 0; openersLeft > 0; ++query) {
                const StressFile& file =
                    query % 2 ? held[0] : churned[static_cast<std::size_t>(t + query / 2) % 2];
                const StringAnswer answer = GetString(file.name.c_str(), "last", "k");
                if (answer.result == KWINIFILE_OK ? answer.value != file.value
                                                  : &file == &held[0] ||
                                                        answer.result != KWINIFILE_FAILED) {
                    ++wrong;
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(KwIniFileClose(held[0].name.c_str()), KWINIFILE_OK);
    for (const StressFile& file : churned) {
        EXPECT_EQ(KwIniFileClose(file.name.c_str()), KWINIFILE_FAILED);
    }
}

// Every thread opens, queries and closes names shared with all the others
// and a name of its own, and queries shared names it holds no reference to,
// racing their last close. Afterwards every name is closed.
TEST(Concurrency, StressOfOpensQueriesAndCloses) {
    ScratchDirectory dir;
    const std::vector<StressFile> shared = WriteStressFiles(dir, "shared", 4);
    const std::vector<StressFile> own = WriteStressFiles(dir, "own", kStressThreads);
    const Clock::time_point end = Clock::now() + kStressTime;
    std::atomic<long> operations{0};
    std::atomic<int> wrong{0};

    const auto answersWith = [&](const StressFile& file, bool held) {
        const StringAnswer answer = GetString(file.name.c_str(), "last", "k");
        if (answer.result == KWINIFILE_OK) return answer.value == file.value;
        return !held && answer.result == KWINIFILE_FAILED;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kStressThreads; ++t) {
        threads.emplace_back([&, t] {
            Choices choose(static_cast<std::uint32_t>(t));
            std::vector<int> held(shared.size(), 0);
            long done = 0;
            while (Clock::now() < end) {
                const std::size_t i = choose.Below(static_cast<std::uint32_t>(shared.size()));
                const StressFile& file = shared[i];
                switch (choose.Below(4)) {
                    case 0:  // one more reference
                        if (KwIniFileOpen(file.name.c_str()) != KWINIFILE_OK) ++wrong;
                        ++held[i];
                        break;
                    case 1:  // one reference fewer, maybe the last of all
                        if (held[i] > 0) {
                            if (KwIniFileClose(file.name.c_str()) != KWINIFILE_OK) ++wrong;
                            --held[i];
                        }
                        break;
                    case 2:  // with or without a reference of this thread's
                        if (!answersWith(file, held[i] > 0)) ++wrong;
                        if (held[i] > 0 && KwIniFileGetIntWithDefault(file.name.c_str(), "last",
                                                                      "n", -1) !=
                                               static_cast<int32_t>(i)) {
                            ++wrong;
                        }
                        break;
                    default: {  // a whole life of a name no one else uses
                        const StressFile& mine = own[static_cast<std::size_t>(t)];
                        if (KwIniFileOpen(mine.name.c_str()) != KWINIFILE_OK) ++wrong;
                        if (!answersWith(mine, true)) ++wrong;
                        if (KwIniFileClose(mine.name.c_str()) != KWINIFILE_OK) ++wrong;
                        if (KwIniFileClose(mine.name.c_str()) != KWINIFILE_FAILED) ++wrong;
                        done += 3;
                    }
                }
                ++done;
            }
            for (std::size_t j = 0; j < held.size(); ++j) {
                for (; held[j] > 0; --held[j], ++done) {
                    if (KwIniFileClose(shared[j].name.c_str()) != KWINIFILE_OK) ++wrong;
                }
            }
            operations += done;
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    for (const std::vector<StressFile>* files : {&shared, &own}) {
        for (const StressFile& file : *files) {
            EXPECT_EQ(KwIniFileClose(file.name.c_str()), KWINIFILE_FAILED) << file.name;
        }
    }
    ReportFigures("stress: " + std::to_string(kStressThreads) + " threads, " +
                  std::to_string(operations.load()) + " operations in " +
                  std::to_string(kStressTime.count()) + " s on " +
                  std::to_string(shared.size() + own.size()) + " names");
}

// All threads released at once to open one name that is not open: each open
// may read the file and add an entry of its own, and every close must still
// find one, until the last leaves the name closed.
TEST(Concurrency, SimultaneousFirstOpensOfOneName) {
    ScratchDirectory dir;
    const std::vector<StressFile> files = WriteStressFiles(dir, "first", 1);
    const StressFile& file = files[0];
    const Clock::time_point end = Clock::now() + kStressTime / 2;
    std::atomic<int> arrived{0};
    std::atomic<int> round{0};
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};

    // Spins until every thread has arrived in this round; the last to arrive
    // opens the next one.
    const auto meet = [&](int myRound) {
        if (++arrived == kStressThreads) {
            arrived = 0;
            if (Clock::now() >= end) stop = true;
            ++round;
        }
        while (round == myRound) std::this_thread::yield();
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kStressThreads; ++t) {
        threads.emplace_back([&] {
            for (int myRound = 0;; myRound += 2) {
                meet(myRound);
                if (stop) break;
                if (KwIniFileOpen(file.name.c_str()) != KWINIFILE_OK) ++wrong;
                if (GetString(file.name.c_str(), "last", "k").value != file.value) ++wrong;
                if (KwIniFileClose(file.name.c_str()) != KWINIFILE_OK) ++wrong;
                meet(myRound + 1);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(KwIniFileClose(file.name.c_str()), KWINIFILE_FAILED);
    ReportFigures("simultaneous first opens: " + std::to_string(kStressThreads) + " threads, " +
                  std::to_string(round.load() / 2) + " rounds");
}

// Long queries back to back, of a section that a large file does not have,
// while this thread opens and closes a small file again and again, in
// rounds. What the design bounds is asserted of every round: what waits
// comes to at most the waiting limit plus one text for each close that
// waited (one that took the longest wait), and the heap's own slack. That
// the small file's texts do not pile up behind the queries, because a query
// holds back only the text it reads, is asserted of the median round: a
// query that loses its processor in its walk (a few name comparisons)
// holds back what is closed meanwhile, which a round on a busy machine sees
// now and then, while queries that held back every text would fill nearly
// every round. The rounds go on until queries have run beside them.
TEST(Concurrency, LongQueriesHoldBackNoOtherText) {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    constexpr int kRounds = 40;
    constexpr int kClosesPerRound = 50;
    constexpr std::uint64_t kSmallText = 1 << 16;
    constexpr std::uint64_t kWaitingLimit = std::uint64_t{16} << 20;  // kwinifile.h
    constexpr double kLongestWaitMs = 50;                                // kwinifile.h
    // What the heap adds to a block, and keeps in use beside the texts.
    constexpr std::uint64_t kSlack = std::uint64_t{1} << 20;
    ScratchDirectory dir;
    const std::string large = dir.Write("large.ini", "[S]\r\n" + std::string(16 << 20, 'x'));
    const std::string small =
        dir.Write("small.ini", "[S]\r\nk=" + std::string(kSmallText, 'v') + "\r\n");
    ASSERT_EQ(KwIniFileOpen(large.c_str()), KWINIFILE_OK);
    const bool heapSeen = HeapFigureSeesBlocks();
    std::atomic<bool> done{false};
    std::atomic<long> queries{0};
    std::thread querier([&] {
        while (!done) {
            if (GetString(large.c_str(), "missing", "k").result != KWINIFILE_FAILED) return;
            ++queries;
        }
    });
    std::vector<std::uint64_t> rises;
    int waitedCloses = 0;
    for (int round = 0; round < kRounds || queries < 2; ++round) {
        const std::uint64_t start = HeapBytesInUse();
        std::uint64_t most = start;
        int waited = 0;
        for (int i = 0; i < kClosesPerRound; ++i) {
            ASSERT_EQ(KwIniFileOpen(small.c_str()), KWINIFILE_OK);
            const Clock::time_point closing = Clock::now();
            ASSERT_EQ(KwIniFileClose(small.c_str()), KWINIFILE_OK);
            // The library counts whole milliseconds of its own clock.
            if (Milliseconds(Clock::now() - closing).count() >= kLongestWaitMs - 1) ++waited;
            most = std::max(most, HeapBytesInUse());
        }
        rises.push_back(most - start);
        waitedCloses += waited;
        if (heapSeen)
            EXPECT_LE(most - start, kWaitingLimit + (waited + 1) * kSmallText + kSlack)
                << "round " << round << ", " << waited << " closes waited";
    }
    done = true;
    querier.join();
    EXPECT_EQ(KwIniFileClose(large.c_str()), KWINIFILE_OK);
    std::sort(rises.begin(), rises.end());
    const std::uint64_t median = rises[rises.size() / 2];
    // Room for a few texts of the small file: one open, one waiting for a
    // query's walk, and what the heap itself keeps.
    if (heapSeen) EXPECT_LT(median, 4 * kSmallText) << "most rounds held texts back";
    ReportFigures(
        heapSeen ? std::to_string(rises.size()) + " rounds of " + std::to_string(kClosesPerRound) +
                       " open/close of a 64 KiB file beside " + std::to_string(queries.load()) +
                       " back-to-back misses in a 16 MiB file: heap in use rose by at most " +
                       std::to_string(median >> 10) + " KiB in the median round, " +
                       std::to_string(rises.back() >> 10) + " KiB in the largest; " +
                       std::to_string(waitedCloses) + " closes waited"
                 : "the heap's figure does not see this build's blocks (a sanitizer's allocator): "
                   "what waits is bounded here by the internal tests, through the allocation table");
}

}  // namespace
}  // namespace kwinifile_test
