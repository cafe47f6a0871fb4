// SPDX-License-Identifier: MIT
// kwini's peak memory on the file shape that costs it most against its size,
// many sections of one key each, held to the figures that docs/benchmarks.md
// shows for 64 MiB, with room for the allocator's rounding: a pass that came
// to hold more a line fails here. The peak is the kernel's count of the
// child's resident memory (getrusage of the child), less what the same
// command holds for a file of one section, so the program's own pages do not
// count against the file. A file an eighth of 64 MiB keeps the test short
// and its lists at the same point of their growth.
#include "child_run.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kwinifile_test {
namespace {

// The child's peak resident memory in bytes; -1 when it did not end with
// status 0 or 1 (the commands' answers).
long long PeakOf(const std::vector<std::string>& arguments) {
    const ChildRun run = RunChild(arguments);
    return run.answered ? run.peakBytes : -1;
}

std::string ManySections(std::size_t size) {
    std::string file;
    char lines[64];
    for (std::size_t i = 0;; ++i) {
        const int length = std::snprintf(lines, sizeof lines, "[S%zu]\r\nkey=value %zu\r\n", i, i);
        if (file.size() + static_cast<std::size_t>(length) > size) return file;
        file += lines;
    }
}

class TemporaryFile {
public:
    TemporaryFile(const std::string& name, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("kwini-memory-" + std::to_string(getpid()) + "-" + name)) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// The peak of kwini with arguments, FILE standing for the file, on large
// less its peak on small, over large's size.
double PeakOverSize(std::vector<std::string> arguments, const TemporaryFile& small,
                    const TemporaryFile& large, std::size_t size) {
    const auto file = std::find(arguments.begin(), arguments.end(), "FILE");
    *file = small.path();
    const long long own = PeakOf(arguments);
    *file = large.path();
    const long long peak = PeakOf(arguments);
    EXPECT_GT(own, 0) << arguments[1];
    EXPECT_GT(peak, 0) << arguments[1];
    return static_cast<double>(peak - own) / static_cast<double>(size);
}

struct Figure {
    std::vector<std::string> arguments;  // after the program's path
    double figure;                       // the peak over the file's size at 64 MiB
};

// Each command's peak on large held to its figure, with room for the
// allocator's rounding; the figures measured are printed.
void ExpectWithinFigures(const char* shape, const std::vector<Figure>& cases,
                         const TemporaryFile& small, const TemporaryFile& large, std::size_t size) {
    const double room = 1.15;
    std::string figures;
    for (const Figure& c : cases) {
        std::vector<std::string> arguments = {KWINI_PROGRAM_PATH};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const double ratio = PeakOverSize(arguments, small, large, size);
        std::string command;
        for (const std::string& a : c.arguments) {
            if (a != "FILE") command += (command.empty() ? "" : " ") + a;
        }
        EXPECT_LE(ratio, c.figure * room) << command;
        char figure[96];
        std::snprintf(figure, sizeof figure, "%s%s %.1fx", figures.empty() ? "" : ", ",
                      command.c_str(), ratio);
        figures += figure;
    }
    std::printf("figures: peak over an 8 MiB file of %s: %s\n", shape, figures.c_str());
}

TEST(KwiniMemory, StaysWithinItsFiguresOnManyOneKeySections) {
    // The file's bytes are let go before the first child: a child's peak
    // starts from what this process holds when it forks.
    std::string file = ManySections((64 << 20) / 8);
    const TemporaryFile large("large.ini", file);
    const std::size_t size = file.size();
    std::string().swap(file);
    const TemporaryFile small("small.ini", ManySections(24));
    // The figures of docs/benchmarks.md.
    ExpectWithinFigures("one-key sections",
                        {{{"lint", "FILE"}, 2.0},
                         {{"dump", "FILE"}, 2.0},
                         {{"why", "FILE", "S1", "missing"}, 1.3},
                         {{"compare", "FILE"}, 2.5}},
                        small, large, size);
}

// Lines that end in LF alone are one line for the library, and its value
// the rest of the file: dump shows it without a copy of its shown form.
TEST(KwiniMemory, ShowsAValueAsLargeAsTheFileWithoutCopies) {
    std::string file = "k=";
    for (std::size_t i = 0; file.size() < (64 << 20) / 8; ++i)
        file += "[S" + std::to_string(i) + "]\nkey=value\t" + std::to_string(i) + "\n";
    const TemporaryFile large("one-line.ini", file);
    const std::size_t size = file.size();
    std::string().swap(file);
    const TemporaryFile small("small.ini", "k=v\n");
    ExpectWithinFigures("LF line ends",
                        {{{"dump", "FILE"}, 2.3}, {{"dump", "--json", "FILE"}, 2.3}}, small, large,
                        size);
}

}  // namespace
}  // namespace kwinifile_test
