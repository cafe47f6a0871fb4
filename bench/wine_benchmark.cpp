// The DLL against the Windows profile API (GetPrivateProfileStringA and
// GetPrivateProfileIntA) on the same files, with a plain byte loop and memchr
// over the same bytes, and a bare CreateFileA, ReadFile and CloseHandle of the
// same file, as baselines of the same run. A timing harness of its
// own: each workload runs until it has taken long enough, five times, and the
// median time of one run is kept.
//
// Usage: kwinifile_wine_bench OUTPUT [--quick]. Writes one line per
// workload, "name<TAB>seconds<TAB>bytes", to OUTPUT; --quick runs each
// workload once, to show that they all still work. bench/run reads OUTPUT.
#include "kwinifile.h"
#include "workloads.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::Key;

bool quick = false;
std::FILE* output = nullptr;
volatile std::size_t sink;  // keeps results alive

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Seconds for one call of work: the median of five rounds, each repeating
// the call until it has run for 0.1 s.
void Measure(const std::string& name, std::size_t bytes, const std::function<void()>& work) {
    std::vector<double> rounds;
    for (int round = 0; round < (quick ? 1 : 5); ++round) {
        long count = 0;
        const double start = Now();
        double elapsed = 0;
        do {
            work();
            ++count;
            elapsed = Now() - start;
        } while (!quick && elapsed < 0.1);
        rounds.push_back(elapsed / static_cast<double>(count));
    }
    std::sort(rounds.begin(), rounds.end());
    const double seconds = rounds[rounds.size() / 2];
    std::fprintf(output, "%s\t%.9g\t%zu\n", name.c_str(), seconds, bytes);
    std::printf("%-40s %12.3f us\n", name.c_str(), seconds * 1e6);
    std::fflush(output);
}

std::string FullPath(const std::string& name) {
    char path[MAX_PATH];
    GetFullPathNameA(name.c_str(), MAX_PATH, path, nullptr);
    return path;
}

std::size_t KwQuery(const std::string& path, const Key& k) {
    char buffer[512];
    if (KwIniFileGetString(path.c_str(), k.section.c_str(), k.key.c_str(), buffer, sizeof buffer,
                           nullptr) != KWINIFILE_OK)
        return 0;
    return std::strlen(buffer);
}

std::size_t ProfileQuery(const std::string& path, const Key& k) {
    char buffer[512];
    return GetPrivateProfileStringA(k.section.c_str(), k.key.c_str(), "", buffer, sizeof buffer,
                                    path.c_str());
}

// Both readers must give the right answers for their times to mean anything.
void Check(const std::string& path, const std::vector<Key>& keys) {
    KwIniFileOpen(path.c_str());
    for (const Key& k : keys) {
        char mine[512] = "";
        char theirs[512] = "";
        KwIniFileGetString(path.c_str(), k.section.c_str(), k.key.c_str(), mine, sizeof mine,
                           nullptr);
        GetPrivateProfileStringA(k.section.c_str(), k.key.c_str(), "", theirs, sizeof theirs,
                                 path.c_str());
        if (k.value != mine || k.value != theirs) {
            std::fprintf(stderr, "[%s] %s: kwinifile \"%s\", profile API \"%s\", expected \"%s\"\n",
                         k.section.c_str(), k.key.c_str(), mine, theirs, k.value.c_str());
            std::exit(1);
        }
    }
    KwIniFileClose(path.c_str());
}

// The first occurrence of pattern in text, by the two baselines.
std::size_t ByteLoopFind(const std::string& text, const std::string& pattern) {
    const char* t = text.data();
    const std::size_t last = text.size() - pattern.size();
    for (std::size_t at = 0; at <= last; ++at) {
        std::size_t i = 0;
        while (i < pattern.size() && t[at + i] == pattern[i]) ++i;
        if (i == pattern.size()) return at;
    }
    return std::string::npos;
}

// memchr for the "[" that each header pattern holds at offset 2, then a
// compare.
std::size_t MemchrFind(const std::string& text, const std::string& pattern) {
    const char* t = text.data();
    const char* end = t + text.size();
    for (const char* at = t + 2; at < end;) {
        const char* hit =
            static_cast<const char*>(std::memchr(at, '[', static_cast<std::size_t>(end - at)));
        if (hit == nullptr) return std::string::npos;
        const std::size_t start = static_cast<std::size_t>(hit - t) - 2;
        if (text.compare(start, pattern.size(), pattern) == 0) return start;
        at = hit + 1;
    }
    return std::string::npos;
}

// Copies of a file, so that each profile call in turn reads one that the
// profile API did not just read: it keeps a few recent files parsed.
constexpr int kCopies = 16;

void BenchSizes(const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string label = bench::kSizes[i].label;
        const Key key = bench::KeyAt(files[i], bench::Place::kEnd);
        std::vector<std::string> copies;
        for (int c = 0; c < kCopies; ++c) {
            copies.push_back(FullPath("wine-" + label + "-" + std::to_string(c) + ".ini"));
            bench::WriteFile(copies.back(), files[i]);
        }
        Check(copies[0], {key});
        Measure("OpenQueryClose/kwinifile/" + label, files[i].size(), [&] {
            KwIniFileOpen(copies[0].c_str());
            sink = KwQuery(copies[0], key);
            KwIniFileClose(copies[0].c_str());
        });
        int next = 0;
        // A 16 MiB file takes the profile API seconds; once is enough then.
        const bool slow = files[i].size() > (1u << 20);
        const bool wasQuick = quick;
        quick = quick || slow;
        Measure("OpenQueryClose/GetPrivateProfileStringA/" + label, files[i].size(), [&] {
            sink = ProfileQuery(copies[next], key);
            next = (next + 1) % kCopies;
        });
        quick = wasQuick;
        Measure("OpenQueryClose/bare-read/" + label, files[i].size(), [&] {
            const HANDLE file =
                CreateFileA(copies[0].c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            const DWORD size = GetFileSize(file, nullptr);
            char* bytes = static_cast<char*>(std::malloc(size));
            DWORD got = 0;
            ReadFile(file, bytes, size, &got, nullptr);
            CloseHandle(file);
            std::free(bytes);
            sink = got;
        });
        const std::string framed = "\r\n" + files[i] + "\r\n";
        const std::string header = "\r\n[" + key.section + "]";
        Measure("OpenQueryClose/byte-loop/" + label, files[i].size(),
                [&] { sink = ByteLoopFind(framed, header); });
        Measure("OpenQueryClose/memchr/" + label, files[i].size(),
                [&] { sink = MemchrFind(framed, header); });
        for (const std::string& copy : copies) DeleteFileA(copy.c_str());
    }
}

// Hot queries on one open file; prefix names the file in the output.
void BenchHot(const std::string& prefix, const std::string& file, bool baselines) {
    const std::string path = FullPath("wine-hot-" + prefix + ".ini");
    bench::WriteFile(path, file);
    std::vector<Key> keys;
    for (bench::Place place : bench::kPlaces) keys.push_back(bench::KeyAt(file, place));
    Check(path, keys);
    KwIniFileOpen(path.c_str());
    const std::string framed = "\r\n" + file + "\r\n";
    for (std::size_t p = 0; p < keys.size(); ++p) {
        const std::string where = prefix + "/" + bench::PlaceName(bench::kPlaces[p]);
        const Key& key = keys[p];
        Measure("HotQuery/kwinifile/" + where, 0, [&] { sink = KwQuery(path, key); });
        Measure("HotQuery/GetPrivateProfileStringA/" + where, 0,
                [&] { sink = ProfileQuery(path, key); });
        if (!baselines) continue;
        const std::string header = "\r\n[" + key.section + "]";
        Measure("HotQuery/byte-loop/" + where, 0, [&] { sink = ByteLoopFind(framed, header); });
        Measure("HotQuery/memchr/" + where, 0, [&] { sink = MemchrFind(framed, header); });
    }
    const Key number = keys[1];  // Count, a number
    Measure("HotQueryInt/kwinifile/" + prefix, 0, [&] {
        sink = static_cast<std::size_t>(KwIniFileGetIntWithDefault(
            path.c_str(), number.section.c_str(), number.key.c_str(), -1));
    });
    Measure("HotQueryInt/GetPrivateProfileIntA/" + prefix, 0, [&] {
        sink = GetPrivateProfileIntA(number.section.c_str(), number.key.c_str(), -1, path.c_str());
    });
    KwIniFileClose(path.c_str());
    DeleteFileA(path.c_str());
}

void BenchAllKeys() {
    const std::string path = FullPath("wine-realistic.ini");
    bench::WriteFile(path, bench::RealisticFile());
    Check(path, bench::RealisticKeys());
    Measure("AllKeys/kwinifile", 0, [&] {
        KwIniFileOpen(path.c_str());
        for (const Key& k : bench::RealisticKeys()) sink = KwQuery(path, k);
        KwIniFileClose(path.c_str());
    });
    Measure("AllKeys/GetPrivateProfileStringA", 0, [&] {
        for (const Key& k : bench::RealisticKeys()) sink = ProfileQuery(path, k);
    });
    DeleteFileA(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT [--quick]\n", argv[0]);
        return 2;
    }
    quick = argc > 2 && std::strcmp(argv[2], "--quick") == 0;
    output = std::fopen(argv[1], "w");
    if (output == nullptr) return 2;
    std::fprintf(output, "code-page\t%u\t0\n", GetACP());

    std::vector<std::string> files;
    for (const bench::SizedFile& size : bench::kSizes) files.push_back(bench::MakeFile(size.bytes));
    BenchAllKeys();
    BenchHot("16MiB", files.back(), true);
    BenchHot("16MiB-double-byte", bench::MakeFile(files.back().size(), true), false);
    BenchSizes(files);
    std::fclose(output);
    return 0;
}
