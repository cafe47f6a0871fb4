// SPDX-License-Identifier: MIT
// kwini why, lint and dump on files of two sizes, to show that their cost
// grows with the file and no faster: the larger file of each pair holds ten
// times the sections, or ten times the keys of one section, of the smaller,
// and the ratio of their times is reported beside the ratio of their sizes.
// Each analysis runs as the program runs it, from the file's bytes (framing,
// lines, then the command), both sizes of a pair in turn, and the median of
// the rounds is kept. The baseline "frame" is the first step alone, the
// library's framing and the split into lines, which makes one pass: its
// ratio in the same run shows what the larger file costs the machine alone
// (its memory outgrowing the processor's caches), beside any cost of the
// commands' own.
//
// Usage: kwini_benchmark [--quick]. Prints one line per command and pair;
// --quick runs one round of the smaller pairs, to show that all still work.
#include "analysis/editor_view.h"
#include "analysis/explain_lookup.h"
#include "lint/lint_file.h"
#include "analysis/resolve_file.h"
#include "platform/platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

volatile std::size_t sink;  // keeps results alive

// count sections of one key each, "[S0000001]" to "[Scount]".
std::string ManySections(std::size_t count) {
    std::string file;
    char line[64];
    for (std::size_t i = 1; i <= count; ++i) {
        std::snprintf(line, sizeof line, "[S%07zu]\r\nkey=value %zu\r\n", i, i);
        file += line;
    }
    return file;
}

// One section of count keys, "k0000001" to "kcount".
std::string ManyKeys(std::size_t count) {
    std::string file = "[A]\r\n";
    char line[64];
    for (std::size_t i = 1; i <= count; ++i) {
        std::snprintf(line, sizeof line, "k%07zu=value %zu\r\n", i, i);
        file += line;
    }
    return file;
}

using Command = std::function<std::size_t(const kwini::EditorView&)>;

double Seconds(const std::string& file, const Command& command) {
    const auto start = std::chrono::steady_clock::now();
    const kwini::EditorView view(file, kwinifile::platform::AnsiLeadBytes());
    sink = command(view);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Compare(const char* command, const char* shape, std::size_t smallCount,
             std::string (*make)(std::size_t), const Command& run, int rounds) {
    const std::string small = make(smallCount);
    const std::string large = make(smallCount * 10);
    std::vector<double> smallTimes, largeTimes;
    for (int round = 0; round < rounds; ++round) {
        smallTimes.push_back(Seconds(small, run));
        largeTimes.push_back(Seconds(large, run));
    }
    const double smallTime = Median(smallTimes), largeTime = Median(largeTimes);
    std::printf("%-5s %-8s %8zu (%8.3f MB) %9.4f s  %8zu (%8.3f MB) %9.4f s  size x%.1f  time x%.1f\n",
                command, shape, smallCount, static_cast<double>(small.size()) / 1e6, smallTime,
                smallCount * 10, static_cast<double>(large.size()) / 1e6, largeTime,
                static_cast<double>(large.size()) / static_cast<double>(small.size()),
                largeTime / smallTime);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int rounds = quick ? 1 : 9;
    // Up to a million sections and a hundred thousand keys of one section.
    const std::size_t sections = quick ? 1000 : 100000;
    const std::size_t keys = quick ? 1000 : 10000;

    const Command lint = [](const kwini::EditorView& view) { return kwini::LintFile(view).size(); };
    const Command dump = [](const kwini::EditorView& view) {
        return kwini::ResolveFile(view).sections.size();
    };
    // A key that is nowhere: the lookup and every explanation of it run to
    // the end of the file.
    const Command why = [](const kwini::EditorView& view) {
        return kwini::ExplainLookup(view, "A", "missing").reasons.size();
    };
    const Command frame = [](const kwini::EditorView& view) { return view.lines().size(); };
    std::printf("command shape     smaller file                         larger file\n");
    Compare("frame", "sections", sections, ManySections, frame, rounds);
    Compare("frame", "keys", keys, ManyKeys, frame, rounds);
    Compare("lint", "sections", sections, ManySections, lint, rounds);
    Compare("lint", "keys", keys, ManyKeys, lint, rounds);
    Compare("dump", "sections", sections, ManySections, dump, rounds);
    Compare("dump", "keys", keys, ManyKeys, dump, rounds);
    Compare("why", "sections", sections, ManySections, why, rounds);
    Compare("why", "keys", keys, ManyKeys, why, rounds);
    return 0;
}
