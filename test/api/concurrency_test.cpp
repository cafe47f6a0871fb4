// Many client threads at once. Run under a sanitizer to see the races these
// tests provoke; without one they still check every answer.
#include "kwinifile.h"
#include "opened_ini.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace kwinifile_test {
namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 300;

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
        for (int round = 0; round < kRounds * 4; ++round) {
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

}  // namespace
}  // namespace kwinifile_test
