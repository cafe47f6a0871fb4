// first_call_threads: many threads make the process's first calls into the
// static library at the same moment, so whatever the library sets up on
// first use (on Windows, the registry lock and the code page's lead bytes)
// is raced for. Each opens, queries and closes first_call.ini, which it
// writes in the current folder beforehand; prints "x=VALUE" or
// "x not found" when all threads agree, and fails otherwise.
#include <kwinifile.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {
const char kFile[] = "first_call.ini";

// [A] x=1 after a line ending in 0x83: a lead byte under code page 932, which
// takes the CR after it, so that x is found only under single-byte pages.
bool WriteFile() {
    std::FILE* file = std::fopen(kFile, "wb");
    if (file == nullptr) return false;
    const char text[] = "[A]\r\nk=\x83\r\nx=1\r\n";
    const bool written = std::fwrite(text, 1, sizeof text - 1, file) == sizeof text - 1;
    return std::fclose(file) == 0 && written;
}

std::string Answer() {
    if (KwIniFileOpen(kFile) != KWINIFILE_OK) return "open failed";
    char value[16];
    const tagKWINIFILERESULT result = KwIniFileGetString(kFile, "A", "x", value, sizeof value, nullptr);
    std::string answer = result == KWINIFILE_OK       ? std::string("x=") + value
                         : result == KWINIFILE_FAILED ? "x not found"
                                                      : "query failed";
    if (KwIniFileClose(kFile) != KWINIFILE_OK) return "close failed";
    return answer;
}
}  // namespace

int main() {
    if (!WriteFile()) return 1;
    constexpr int kThreads = 16;
    std::atomic<int> waiting{kThreads};
    std::vector<std::string> answers(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            answers[i] = Answer();
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::string& answer : answers) {
        if (answer != answers[0]) {
            std::printf("threads disagree: %s, %s\n", answers[0].c_str(), answer.c_str());
            return 1;
        }
    }
    std::printf("%s\n", answers[0].c_str());
    return 0;
}
