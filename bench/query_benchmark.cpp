// Query speed against the cost of the scans any query must make.
//
// The library keeps no index: a query scans the raw text for the section,
// the next header and the key. Each benchmark here is paired with a baseline
// measured in the same run, a bare strstr for the same pattern over the same
// text, and the program ends by printing their ratios, which carry over from
// one machine to another where absolute times do not.
#include "kwinifile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr int kSections = 2000;
const char kFileName[] = "kwinifile-bench.ini";

// kSections sections of ten keys each, about 400 KB.
std::string MakeIni() {
    std::string text;
    for (int s = 0; s < kSections; ++s) {
        text += "[Section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 10; ++k) {
            text += "Key" + std::to_string(k) + "=value " + std::to_string(s * 10 + k) + "\r\n";
        }
    }
    return text;
}

const std::string& FramedIni() {
    static const std::string framed = "\r\n" + MakeIni() + "\r\n";
    return framed;
}

struct Target {
    const char* section;
    const char* key;
};
const Target kFirst = {"Section0", "Key9"};
const Target kLast = {"Section1999", "Key9"};

void Query(benchmark::State& state, Target target) {
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            KwIniFileGetString(kFileName, target.section, target.key, buffer, sizeof buffer, nullptr));
    }
}

// One scan from the start of the text to the key's line: a floor no search
// of the raw text can go below.
void Baseline(benchmark::State& state, Target target) {
    const std::string pattern = std::string("\r\n[") + target.section + "]";
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strstr(FramedIni().c_str(), pattern.c_str()));
    }
}

void QueryMissingKey(benchmark::State& state) {
    char buffer[64];
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            KwIniFileGetString(kFileName, "Section0", "Absent", buffer, sizeof buffer, nullptr));
    }
}

// A missing key is searched to the end of the text.
void BaselineWholeText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::strstr(FramedIni().c_str(), "\r\nAbsent="));
}

void QueryInt(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(KwIniFileGetIntWithDefault(kFileName, kFirst.section, "Key3", 0));
    }
}

// Collects each run's time per iteration so that ratios can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }

    void PrintRatio(const std::string& subject, const std::string& baseline) const {
        const auto s = times_.find(subject);
        const auto b = times_.find(baseline);
        if (s == times_.end() || b == times_.end() || b->second <= 0) return;
        std::printf("%-28s %6.2f x %s\n", subject.c_str(), s->second / b->second, baseline.c_str());
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    std::ofstream(kFileName, std::ios::binary) << MakeIni();
    if (KwIniFileOpen(kFileName) != KWINIFILE_OK) return 1;

    benchmark::RegisterBenchmark("Query/first", Query, kFirst);
    benchmark::RegisterBenchmark("Baseline/first", Baseline, kFirst);
    benchmark::RegisterBenchmark("Query/last", Query, kLast);
    benchmark::RegisterBenchmark("Baseline/last", Baseline, kLast);
    benchmark::RegisterBenchmark("Query/missing-key", QueryMissingKey);
    benchmark::RegisterBenchmark("Baseline/whole-text", BaselineWholeText);
    benchmark::RegisterBenchmark("QueryInt/first", QueryInt);
    benchmark::Initialize(&argc, argv);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nratios to the baseline of the same run:\n");
    reporter.PrintRatio("Query/first", "Baseline/first");
    reporter.PrintRatio("Query/last", "Baseline/last");
    reporter.PrintRatio("Query/missing-key", "Baseline/whole-text");
    reporter.PrintRatio("QueryInt/first", "Baseline/first");

    KwIniFileClose(kFileName);
    std::remove(kFileName);
    return 0;
}
