// SPDX-License-Identifier: MIT
// kwini's peak memory over the size of the file it reads, for lint, dump,
// why and compare on files of five shapes, and how their time grows with
// the file: each command runs as the program it is, a child process, on a
// file of each shape at two sizes, the larger ten times the smaller; the
// child's peak resident memory comes from the kernel's count when it ends
// (getrusage of the child, its maxrss) and its time from the clock around
// it. Both sizes take turns, round by round, and the median of the rounds is
// kept.
//
// The shapes: many sections of one key each; one section of many short
// keys; long header names and values, as in a browser capabilities file; a
// driver-setup mix of comments, blank lines, lines without "=" and keys
// with blanks around "="; and many one-key sections whose lines end in LF
// alone, which for the library is one line, its first key's value the rest
// of the file.
//
// Usage: kwini_memory_benchmark KWINI FOLDER OUTPUT [--quick]
// Writes the files into FOLDER and one line a shape and command into OUTPUT:
// shape, command, smaller size, larger size (bytes), median seconds of each,
// median peak of each (KiB), the larger file's lines and headers after its
// first, tab-separated; then a line "record", a name
// and its size in bytes for each record kwini holds a line or a key, which
// the report sets against the lines of each shape. --quick: files of 64 KiB
// and 640 KiB, one round, to show that all still works.
#include "analysis/editor_view.h"
#include "analysis/resolve_file.h"
#include "compare/profile_reading.h"
#include "child_run.h"

#include <algorithm>
#include <utility>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Appends the i-th group of lines of a shape to file.
using Shape = void (*)(std::size_t i, std::string* file);

void ManySections(std::size_t i, std::string* file) {
    char lines[64];
    std::snprintf(lines, sizeof lines, "[S%zu]\r\nkey=value %zu\r\n", i, i);
    *file += lines;
}

void LfLines(std::size_t i, std::string* file) {
    char lines[64];
    std::snprintf(lines, sizeof lines, "[S%zu]\nkey=value\t%zu\n", i, i);
    *file += lines;
}

void ShortKeys(std::size_t i, std::string* file) {
    if (i == 0) *file += "[A]\r\n";
    char line[64];
    std::snprintf(line, sizeof line, "k%zu=value %zu\r\n", i, i);
    *file += line;
}

void LongNames(std::size_t i, std::string* file) {
    char lines[1024];
    const std::size_t major = 40 + i % 90, build = 1000 + i % 7919, patch = i % 211;
    std::snprintf(
        lines, sizeof lines,
        "[Mozilla/5.0 (Windows NT 10.0; Win64; x64*) AppleWebKit/537.36* (KHTML, like Gecko) "
        "Chrome/%zu.0.%zu.%zu* Safari/537.36 #%zu]\r\n"
        "Parent=Chrome %zu.0 for Windows 10\r\n"
        "Comment=Chrome %zu.0, a generic build of the browser for a 64-bit desktop\r\n"
        "Browser=Chrome\r\nBrowser_Maker=Google Inc\r\nVersion=%zu.0\r\nMajorVer=%zu\r\n"
        "Platform=Win10\r\nPlatform_Description=Windows 10, 64-bit edition for desktops\r\n"
        "Device_Name=Windows Desktop\r\nRenderingEngine_Name=Blink\r\n"
        "RenderingEngine_Description=a WebKit-based rendering engine, forked in 2013\r\n\r\n",
        major, build, patch, i, major, major, major, major);
    *file += lines;
}

void SetupMix(std::size_t i, std::string* file) {
    char lines[1024];
    std::snprintf(
        lines, sizeof lines,
        "\r\n; Settings of device class %zu, as the installer writes them\r\n"
        "[Device%zu.NT]\r\nAddReg=Device%zu.Reg, Common.Reg\r\nCopyFiles = Device%zu.Files\r\n"
        "\r\n[Device%zu.Reg]\r\n"
        "HKLM,System\\CurrentControlSet\\Services\\Device%zu,\"Start\",0x00010001,3\r\n"
        "HKLM,System\\CurrentControlSet\\Services\\Device%zu,\"Type\",0x00010001,1\r\n"
        "HKCU,Software\\Vendor\\Device%zu,\"Name\",,\"Device %zu\"\r\n"
        ";HKCU,Software\\Vendor\\Device%zu,\"Old\",,\"gone\"\r\n",
        i, i, i, i, i, i, i, i, i, i);
    *file += lines;
}

struct NamedShape {
    const char* name;
    Shape shape;
    const char* section;  // asked by why, with a key that is nowhere
};

const NamedShape kShapes[] = {
    {"many one-key sections", ManySections, "S1"},
    {"one section of short keys", ShortKeys, "A"},
    {"long names and values", LongNames, "Mozilla"},
    {"setup mix with comments", SetupMix, "Device1.NT"},
    {"one-key sections, LF line ends", LfLines, "S0"},
};

// Groups of shape up to size bytes, not one more.
std::string Make(Shape shape, std::size_t size) {
    std::string file, group;
    file.reserve(size);
    for (std::size_t i = 0;; ++i) {
        group.clear();
        shape(i, &group);
        if (file.size() + group.size() > size) return file;
        file += group;
    }
}

std::size_t Count(const std::string& file, const char* what) {
    std::size_t count = 0;
    for (std::size_t at = file.find(what); at != std::string::npos; at = file.find(what, at + 1))
        ++count;
    return count;
}

bool Write(const std::string& path, const std::string& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && ok;
}

struct Run {
    double seconds;
    long peakKib;
};

// Runs arguments with its output thrown away; the child's peak resident
// memory and the wall time it took. A command that fails ends the run.
Run Measure(const std::vector<std::string>& arguments) {
    const kwinifile_test::ChildRun run = kwinifile_test::RunChild(arguments);
    // 0 and 1 are the commands' answers; 2 is a failure, 127 no program.
    if (!run.answered) {
        std::fprintf(stderr, "kwini_memory_benchmark: %s %s failed\n", arguments[1].c_str(),
                     arguments[2].c_str());
        std::exit(1);
    }
    return {run.seconds, static_cast<long>(run.peakBytes / 1024)};
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kwini_memory_benchmark KWINI FOLDER OUTPUT [--quick]\n");
        return 2;
    }
    const std::string kwini = argv[1], folder = argv[2];
    const bool quick = argc > 4 && std::strcmp(argv[4], "--quick") == 0;
    const std::size_t large = quick ? 640 << 10 : 64 << 20, small = large / 10;
    const int rounds = quick ? 1 : 5;
    std::FILE* out = std::fopen(argv[3], "w");
    if (!out) return 2;
    int number = 0;
    for (const NamedShape& shape : kShapes) {
        const std::string base = folder + "/shape" + std::to_string(++number);
        const std::string smallPath = base + "-small.ini", largePath = base + "-large.ini";
        const std::string smallFile = Make(shape.shape, small);
        const std::string largeFile = Make(shape.shape, large);
        if (!Write(smallPath, smallFile) || !Write(largePath, largeFile)) {
            std::fprintf(stderr, "kwini_memory_benchmark: cannot write into %s\n", folder.c_str());
            return 1;
        }
        for (const char* command : {"lint", "dump", "why", "compare"}) {
            const auto arguments = [&](const std::string& path) {
                std::vector<std::string> a = {kwini, command, path};
                if (std::strcmp(command, "why") == 0) {
                    a.push_back(shape.section);
                    a.push_back("missing");
                }
                return a;
            };
            // The page cache settles on the first run of each, which is not kept.
            Measure(arguments(smallPath));
            Measure(arguments(largePath));
            std::vector<double> smallTimes, largeTimes;
            std::vector<long> smallPeaks, largePeaks;
            for (int round = 0; round < rounds; ++round) {
                const Run s = Measure(arguments(smallPath)), l = Measure(arguments(largePath));
                smallTimes.push_back(s.seconds);
                smallPeaks.push_back(s.peakKib);
                largeTimes.push_back(l.seconds);
                largePeaks.push_back(l.peakKib);
            }
            std::fprintf(out, "%s\t%s\t%zu\t%zu\t%.6f\t%.6f\t%ld\t%ld\t%zu\t%zu\n", shape.name,
                         command, smallFile.size(), largeFile.size(), Median(smallTimes),
                         Median(largeTimes), Median(smallPeaks), Median(largePeaks),
                         Count(largeFile, "\n"), Count(largeFile, "\n["));
            std::fflush(out);
            std::printf(
                "%-26s %-8s %6.1f MiB: peak %5.2fx the file, time x%.1f for x%.1f the size\n",
                shape.name, command, static_cast<double>(largeFile.size()) / (1 << 20),
                static_cast<double>(Median(largePeaks)) * 1024 /
                    static_cast<double>(largeFile.size()),
                Median(largeTimes) / Median(smallTimes),
                static_cast<double>(largeFile.size()) / static_cast<double>(smallFile.size()));
            std::fflush(stdout);
        }
        std::remove(smallPath.c_str());
        std::remove(largePath.c_str());
    }
    const std::pair<const char*, std::size_t> records[] = {
        {"TextOffset", sizeof(kwini::TextOffset)},
        {"ViewOffset", kwini::TextOffsets::kBytesAnOffset},
        {"ResolvedSection", sizeof(kwini::ResolvedSection)},
        {"ResolvedKey", sizeof(kwini::ResolvedKey)},
        {"NameSlot", kwini::NameIndex::SlotBytes()},
        {"ProfileHeader", sizeof(decltype(kwini::ProfileReading::headers)::value_type)},
        {"ProfileKeyLine", sizeof(decltype(kwini::ProfileReading::keyLines)::value_type)},
    };
    for (const auto& [name, size] : records) std::fprintf(out, "record\t%s\t%zu\n", name, size);
    return std::fclose(out) == 0 ? 0 : 1;
}
