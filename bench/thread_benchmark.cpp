// SPDX-License-Identifier: MIT
// Queries from many threads at once, natively and under Wine, through the
// exports alone: the query rate of N threads against that of one thread, on
// one shared file and on a file each, with and without one more thread that
// opens and closes another file all the time; that thread's pace against its
// pace alone; and how long its closes take, under load and alone.
//
// Every thread has its own buffer and its own counter, each on cache lines of
// its own, so that nothing the harness shares caps the rate. Every round runs
// every setting once, in the same order, so the two sides of each ratio are
// timed interleaved; the figures are medians over the rounds.
//
// Usage: kwinifile_thread_bench OUTPUT [--quick]. Writes one line per figure,
// "name<TAB>value", to OUTPUT: rates in operations per second, times in
// seconds. --quick runs one short round, to show that it all still works.
#include "kwinifile.h"
#include "workloads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Setting {
    std::string name;
    int threads;    // querying threads
    bool fileEach;  // each querying thread on a file of its own
    bool writer;    // one more thread opening and closing another file
};

// What one thread did in a round, alone on its cache lines.
struct alignas(128) Tally {
    long operations = 0;
};

struct Round {
    double queryRate = 0;   // queries per second, all threads together
    double writerRate = 0;  // open and close pairs per second
};

const std::string kConfig = "bench-threads-config.ini";

std::string OwnFile(int thread) { return "bench-threads-" + std::to_string(thread) + ".ini"; }

const std::string kWriterFile = "bench-threads-writer.ini";

// The key whose value every querying thread asks for.
const bench::Key& QueriedKey() { return bench::RealisticKeys()[bench::RealisticKeys().size() / 2]; }

class Harness {
public:
    Harness(double seconds, std::size_t closeTimesReserved) : seconds_(seconds) {
        closeTimes_.reserve(closeTimesReserved);
    }

    // Runs setting once for the round's length. With a file each, all the
    // files are open whatever the number of threads, and thread t asks the
    // t-th opened: a lone thread asks the first, which its lookup reaches
    // soonest, so the ratio of many threads to one errs low.
    Round Run(const Setting& setting, int fileCount, std::vector<double>* closeTimes) {
        std::vector<std::string> files;
        for (int f = 0; f < (setting.fileEach ? fileCount : 1); ++f) {
            files.push_back(setting.fileEach ? OwnFile(f) : kConfig);
        }
        for (const std::string& f : files) KwIniFileOpen(f.c_str());
        std::vector<Tally> tallies(static_cast<std::size_t>(setting.threads) + 1);
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < setting.threads; ++t) {
            threads.emplace_back([&, t] {
                // Copies on this thread's stack: the heap chunks beside a
                // shared string may be the ones another thread's queries
                // write, and reading them would cost that thread's rate.
                char file[64], section[64], key[64], value[512], buffer[512];
                std::snprintf(file, sizeof file, "%s",
                              files[static_cast<std::size_t>(t) % files.size()].c_str());
                std::snprintf(section, sizeof section, "%s", QueriedKey().section.c_str());
                std::snprintf(key, sizeof key, "%s", QueriedKey().key.c_str());
                std::snprintf(value, sizeof value, "%s", QueriedKey().value.c_str());
                long done = 0;
                ++ready;
                while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
                while (!stop.load(std::memory_order_relaxed)) {
                    if (KwIniFileGetString(file, section, key, buffer, sizeof buffer, nullptr) !=
                            KWINIFILE_OK ||
                        std::strcmp(buffer, value) != 0) {
                        std::fprintf(stderr, "wrong answer in thread %d\n", t);
                        std::exit(1);
                    }
                    ++done;
                }
                tallies[static_cast<std::size_t>(t)].operations = done;
            });
        }
        closeTimes_.clear();
        if (setting.writer) {
            threads.emplace_back([&] {
                long done = 0;
                ++ready;
                while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
                while (!stop.load(std::memory_order_relaxed)) {
                    if (KwIniFileOpen(kWriterFile.c_str()) != KWINIFILE_OK) std::exit(1);
                    const Clock::time_point before = Clock::now();
                    KwIniFileClose(kWriterFile.c_str());
                    const std::chrono::duration<double> took = Clock::now() - before;
                    if (closeTimes_.size() < closeTimes_.capacity()) {
                        closeTimes_.push_back(took.count());
                    }
                    ++done;
                }
                tallies.back().operations = done;
            });
        }
        while (ready.load() < static_cast<int>(threads.size())) std::this_thread::yield();
        const Clock::time_point start = Clock::now();
        go.store(true, std::memory_order_release);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds_));
        stop.store(true);
        for (std::thread& thread : threads) thread.join();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        for (const std::string& f : files) KwIniFileClose(f.c_str());

        Round round;
        for (int t = 0; t < setting.threads; ++t) {
            round.queryRate += static_cast<double>(tallies[static_cast<std::size_t>(t)].operations);
        }
        round.queryRate /= elapsed.count();
        round.writerRate = static_cast<double>(tallies.back().operations) / elapsed.count();
        if (closeTimes != nullptr) {
            closeTimes->insert(closeTimes->end(), closeTimes_.begin(), closeTimes_.end());
        }
        return round;
    }

private:
    double seconds_;
    std::vector<double> closeTimes_;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(q * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT [--quick]\n", argv[0]);
        return 2;
    }
    const bool quick = argc > 2 && std::strcmp(argv[2], "--quick") == 0;
    std::FILE* output = std::fopen(argv[1], "w");
    if (output == nullptr) return 2;

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int many = static_cast<int>(std::min(8u, cores));
    const std::string config = bench::RealisticFile();  // made here, before any thread
    bench::WriteFile(kConfig, config);
    bench::WriteFile(kWriterFile, config);
    for (int t = 0; t < many; ++t) bench::WriteFile(OwnFile(t), config);

    const std::string n = std::to_string(many);
    const std::vector<Setting> settings = {
        {"shared/1", 1, false, false},
        {"shared/" + n, many, false, false},
        {"own/1", 1, true, false},
        {"own/" + n, many, true, false},
        {"shared/" + n + "+writer", many, false, true},
        {"own/" + n + "+writer", many, true, true},
        {"writer-alone", 0, false, true},
    };
    const int rounds = quick ? 1 : 11;
    Harness harness(quick ? 0.01 : 0.25, 1 << 20);
    std::vector<std::vector<double>> queryRates(settings.size()), writerRates(settings.size());
    std::vector<std::vector<double>> closeTimes(settings.size());
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t s = 0; s < settings.size(); ++s) {
            const Round round = harness.Run(settings[s], many, &closeTimes[s]);
            queryRates[s].push_back(round.queryRate);
            writerRates[s].push_back(round.writerRate);
        }
    }

    std::fprintf(output, "threads\t%d\n", many);
    std::fprintf(output, "cores\t%u\n", cores);
    std::fprintf(output, "config-bytes\t%zu\n", config.size());
    for (std::size_t s = 0; s < settings.size(); ++s) {
        const Setting& setting = settings[s];
        if (setting.threads > 0) {
            std::fprintf(output, "queries/%s\t%.6g\n", setting.name.c_str(), Median(queryRates[s]));
        }
        if (setting.writer) {
            std::fprintf(output, "writer/%s\t%.6g\n", setting.name.c_str(), Median(writerRates[s]));
            std::fprintf(output, "close-median/%s\t%.6g\n", setting.name.c_str(),
                         Median(closeTimes[s]));
            std::fprintf(output, "close-p99/%s\t%.6g\n", setting.name.c_str(),
                         Quantile(closeTimes[s], 0.99));
            std::fprintf(output, "close-max/%s\t%.6g\n", setting.name.c_str(),
                         Quantile(closeTimes[s], 1.0));
        }
        std::printf("%-22s queries/s %12.0f   writer pairs/s %10.0f\n", setting.name.c_str(),
                    Median(queryRates[s]), Median(writerRates[s]));
    }
    std::fclose(output);
    std::remove(kConfig.c_str());
    std::remove(kWriterFile.c_str());
    for (int t = 0; t < many; ++t) std::remove(OwnFile(t).c_str());
    return 0;
}
