// SPDX-License-Identifier: MIT
// The DLL against the Windows profile API (GetPrivateProfileStringA and
// GetPrivateProfileIntA, and the former's lists of sections and keys) on the
// same files, with a plain byte loop and memchr
// over the same bytes, and a bare CreateFileA, ReadFile and CloseHandle of the
// same file, as baselines of the same run. A timing harness of its own: the
// workloads of one table run in rounds, each workload once a round for a
// slice of time, so the two sides of every ratio are timed interleaved; the
// median over the rounds is kept.
//
// The profile API reads a file again on every call for about two seconds
// after the file was written, then keeps it parsed. A program that reads its
// settings meets the second state, so the hot workloads wait until that
// window has passed and then until the profile API's time per call has
// settled, and say so in the output.
//
// Usage: kwinifile_wine_bench OUTPUT [--quick | --double-byte-only]. Writes
// one line per workload, "name<TAB>seconds<TAB>bytes", to OUTPUT; --quick
// runs each workload once, to show that they all still work;
// --double-byte-only runs only the hot queries on the double-byte file,
// which bench/run repeats under each code page in turn. bench/run reads
// OUTPUT.
#include "kwinifile.h"
#include "listing.h"
#include "workloads.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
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

struct Workload {
    std::string name;
    std::size_t bytes;
    std::function<void()> work;
    bool once = false;  // a single call a round: it takes seconds
};

void Report(const std::string& name, double seconds, std::size_t bytes) {
    std::fprintf(output, "%s\t%.9g\t%zu\n", name.c_str(), seconds, bytes);
    std::printf("%-52s %14.3f us\n", name.c_str(), seconds * 1e6);
    std::fflush(output);
}

// Seconds for one call of work, repeated until it has run for slice.
double TimeSlice(const Workload& w, double slice) {
    long count = 0;
    const double start = Now();
    double elapsed = 0;
    do {
        w.work();
        ++count;
        elapsed = Now() - start;
    } while (!quick && !w.once && elapsed < slice);
    return elapsed / static_cast<double>(count);
}

// Runs the workloads interleaved: every round times each one once, for 50 ms
// each. Reports the median of each over the rounds.
void RunInterleaved(const std::vector<Workload>& workloads) {
    const int rounds = quick ? 1 : 9;
    std::vector<std::vector<double>> times(workloads.size());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < workloads.size(); ++i) {
            if (workloads[i].once && round > 0) continue;
            times[i].push_back(TimeSlice(workloads[i], 0.05));
        }
    }
    for (std::size_t i = 0; i < workloads.size(); ++i) {
        std::sort(times[i].begin(), times[i].end());
        Report(workloads[i].name, times[i][times[i].size() / 2], workloads[i].bytes);
    }
}

// Waits until written (seconds on Now's clock) is 2.5 s ago, then until the
// profile API's time per call, measured in slices of 20 ms, changes by less
// than a fifth from one slice to the next. Reports the first slice, taken
// inside the re-read window, and the last, with whether it settled.
void SettleProfileApi(const std::string& name, double written, const std::function<void()>& call) {
    const Workload w{name, 0, call};
    const double first = TimeSlice(w, 0.02);
    const double wait = written + 2.5 - Now();
    if (!quick && wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    double last = TimeSlice(w, 0.02);
    bool settled = quick;
    for (int slice = 0; slice < 50 && !settled; ++slice) {
        const double next = TimeSlice(w, 0.02);
        settled = next < last * 1.2 && next > last / 1.2;
        last = next;
    }
    Report("Settle/" + name + "/in-window", first, 0);
    Report("Settle/" + name + (settled ? "/settled" : "/unsettled"), last, 0);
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
// profile API did not just read: it keeps a few recent files parsed. Each
// such call reads its file whether or not the re-read window has passed.
constexpr int kCopies = 16;

void BenchSizes(const std::vector<std::string>& files) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string label = bench::kSizes[i].label;
        const std::size_t bytes = files[i].size();
        const Key key = bench::KeyAt(files[i], bench::Place::kEnd);
        std::vector<std::string> copies;
        for (int c = 0; c < kCopies; ++c) {
            copies.push_back(FullPath("wine-" + label + "-" + std::to_string(c) + ".ini"));
            bench::WriteFile(copies.back(), files[i]);
        }
        Check(copies[0], {key});
        int next = 0;
        const std::string framed = "\r\n" + files[i] + "\r\n";
        const std::string header = "\r\n[" + key.section + "]";
        RunInterleaved({
            {"OpenQueryClose/kwinifile/" + label, bytes,
             [&] {
                 KwIniFileOpen(copies[0].c_str());
                 sink = KwQuery(copies[0], key);
                 KwIniFileClose(copies[0].c_str());
             }},
            // A 16 MiB file takes the profile API seconds; once is enough.
            {"OpenQueryClose/GetPrivateProfileStringA/" + label, bytes,
             [&] {
                 sink = ProfileQuery(copies[static_cast<std::size_t>(next)], key);
                 next = (next + 1) % kCopies;
             },
             bytes > (1u << 20)},
            {"OpenQueryClose/bare-read/" + label, bytes,
             [&] {
                 const HANDLE file = CreateFileA(copies[0].c_str(), GENERIC_READ,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                 const DWORD size = GetFileSize(file, nullptr);
                 char* read = static_cast<char*>(std::malloc(size));
                 DWORD got = 0;
                 ReadFile(file, read, size, &got, nullptr);
                 CloseHandle(file);
                 std::free(read);
                 sink = got;
             }},
            {"OpenQueryClose/byte-loop/" + label, bytes,
             [&] { sink = ByteLoopFind(framed, header); }},
            {"OpenQueryClose/memchr/" + label, bytes, [&] { sink = MemchrFind(framed, header); }},
        });
        for (const std::string& copy : copies) DeleteFileA(copy.c_str());
    }
}

// Hot queries on one open file; prefix names the file in the output. The
// profile API is timed only once its re-read window has passed.
void BenchHot(const std::string& prefix, const std::string& file, bool profileApi, bool baselines) {
    const std::string path = FullPath("wine-hot-" + prefix + ".ini");
    bench::WriteFile(path, file);
    const double written = Now();
    std::vector<Key> keys;
    for (bench::Place place : bench::kPlaces) keys.push_back(bench::KeyAt(file, place));
    if (profileApi) Check(path, keys);
    KwIniFileOpen(path.c_str());
    const std::string framed = "\r\n" + file + "\r\n";
    std::vector<std::string> headers;
    for (const Key& key : keys) headers.push_back("\r\n[" + key.section + "]");
    std::vector<Workload> workloads;
    for (std::size_t p = 0; p < keys.size(); ++p) {
        const std::string where = prefix + "/" + bench::PlaceName(bench::kPlaces[p]);
        const Key& key = keys[p];
        const std::string& header = headers[p];
        workloads.push_back({"HotQuery/kwinifile/" + where, 0, [&] { sink = KwQuery(path, key); }});
        if (profileApi) {
            workloads.push_back({"HotQuery/GetPrivateProfileStringA/" + where, 0,
                                 [&] { sink = ProfileQuery(path, key); }});
        }
        if (!baselines) continue;
        workloads.push_back(
            {"HotQuery/byte-loop/" + where, 0, [&] { sink = ByteLoopFind(framed, header); }});
        workloads.push_back(
            {"HotQuery/memchr/" + where, 0, [&] { sink = MemchrFind(framed, header); }});
    }
    const Key& number = keys[1];  // Count, a number
    workloads.push_back({"HotQueryInt/kwinifile/" + prefix, 0, [&] {
                             sink = static_cast<std::size_t>(KwIniFileGetIntWithDefault(
                                 path.c_str(), number.section.c_str(), number.key.c_str(), -1));
                         }});
    if (profileApi) {
        workloads.push_back({"HotQueryInt/GetPrivateProfileIntA/" + prefix, 0, [&] {
                                 sink = GetPrivateProfileIntA(number.section.c_str(),
                                                              number.key.c_str(), -1, path.c_str());
                             }});
        SettleProfileApi("HotQuery/" + prefix, written,
                         [&] { sink = ProfileQuery(path, keys.back()); });
    }
    RunInterleaved(workloads);
    KwIniFileClose(path.c_str());
    DeleteFileA(path.c_str());
}

void BenchAllKeys() {
    const std::string path = FullPath("wine-realistic.ini");
    const std::string file = bench::RealisticFile();
    bench::WriteFile(path, file);
    const double written = Now();
    Check(path, bench::RealisticKeys());
    const auto profile = [&] {
        for (const Key& k : bench::RealisticKeys()) sink = ProfileQuery(path, k);
    };
    SettleProfileApi("AllKeys", written, profile);
    RunInterleaved({
        {"AllKeys/kwinifile", file.size(),
         [&] {
             KwIniFileOpen(path.c_str());
             for (const Key& k : bench::RealisticKeys()) sink = KwQuery(path, k);
             KwIniFileClose(path.c_str());
         }},
        {"AllKeys/GetPrivateProfileStringA", file.size(), profile},
    });
    DeleteFileA(path.c_str());
}

// One list of the profile API's into buffer, grown while it comes back cut:
// the sections with section NULL, else section's keys. A list that does not
// fit returns the buffer's size less 2.
void ProfileList(const char* section, const std::string& path, std::vector<char>& buffer) {
    while (GetPrivateProfileStringA(section, nullptr, "", buffer.data(),
                                    static_cast<DWORD>(buffer.size()),
                                    path.c_str()) == buffer.size() - 2)
        buffer.resize(buffer.size() * 2);
}

// The profile API's way to what bench::ListWithKwinifile does: its lists,
// and each key's value when read is set.
template <class Sink>
void ListWithProfileApi(const std::string& path, bool read, Sink& names) {
    std::vector<char> sections(4096);
    std::vector<char> keys(4096);
    char value[512];
    ProfileList(nullptr, path, sections);
    for (const char* s = sections.data(); *s != '\0'; s += std::strlen(s) + 1) {
        names.OnSection(s);
        ProfileList(s, path, keys);
        for (const char* k = keys.data(); *k != '\0'; k += std::strlen(k) + 1) {
            if (read) {
                GetPrivateProfileStringA(s, k, "", value, sizeof value, path.c_str());
                names.OnKey(s, k, value);
            } else {
                names.OnKey(s, k, {});
            }
        }
    }
}

// Both listers must list what the file holds for their times to mean anything.
void CheckLists(const std::string& path, const std::vector<Key>& keys, bool read) {
    bench::CollectingSink mine;
    bench::CollectingSink theirs;
    bench::ListWithKwinifile(path.c_str(), read, mine);
    ListWithProfileApi(path, read, theirs);
    const std::string wrong[] = {bench::ListingMismatch(mine, keys, read),
                                 bench::ListingMismatch(theirs, keys, read)};
    if (!wrong[0].empty() || !wrong[1].empty()) {
        std::fprintf(stderr, "lists of %s: kwinifile: %s; profile API: %s\n", path.c_str(),
                     wrong[0].c_str(), wrong[1].c_str());
        std::exit(1);
    }
}

// Every section and every key listed, of the config file and of the 1 MiB
// file of 10,000 keys, and on the config file each key read once as well,
// also with the file held open; the profile API once its re-read window has
// passed.
void BenchLists() {
    struct Listed {
        const char* label;
        std::string file;
        const std::vector<Key>& keys;
        bool reads;
    };
    const Listed files[] = {{"config", bench::RealisticFile(), bench::RealisticKeys(), true},
                            {"1MiB", bench::ListedFile(), bench::ListedKeys(), false}};
    for (const Listed& listed : files) {
        const std::string label = listed.label;
        const std::string path = FullPath("wine-listed-" + label + ".ini");
        bench::WriteFile(path, listed.file);
        const double written = Now();
        CheckLists(path, listed.keys, false);
        if (listed.reads) CheckLists(path, listed.keys, true);
        const auto lister = [&](bool profileApi, bool read) {
            return [&path, profileApi, read] {
                bench::CountingSink names;
                if (profileApi) {
                    ListWithProfileApi(path, read, names);
                } else {
                    bench::ListWithKwinifile(path.c_str(), read, names);
                }
                sink = names.bytes;
            };
        };
        SettleProfileApi("Lists/" + label, written, lister(true, listed.reads));
        std::vector<Workload> workloads = {
            {"Lists/kwinifile/" + label, listed.file.size(), lister(false, false)},
            {"Lists/GetPrivateProfileStringA/" + label, listed.file.size(), lister(true, false)}};
        if (listed.reads) {
            workloads.push_back(
                {"ListsAndReads/kwinifile/" + label, listed.file.size(), lister(false, true)});
            workloads.push_back({"ListsAndReads/GetPrivateProfileStringA/" + label,
                                 listed.file.size(), lister(true, true)});
        }
        RunInterleaved(workloads);
        if (listed.reads) {
            // Held open meanwhile, each open only adds a reference: what is left
            // is the lists and the reads alone.
            KwIniFileOpen(path.c_str());
            RunInterleaved({{"ListsAndReads/kwinifile/" + label + "-open", listed.file.size(),
                             lister(false, true)},
                            {"ListsAndReads/GetPrivateProfileStringA/" + label + "-open",
                             listed.file.size(), lister(true, true)}});
            KwIniFileClose(path.c_str());
        }
        DeleteFileA(path.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT [--quick | --double-byte-only]\n", argv[0]);
        return 2;
    }
    quick = argc > 2 && std::strcmp(argv[2], "--quick") == 0;
    const bool doubleByteOnly = argc > 2 && std::strcmp(argv[2], "--double-byte-only") == 0;
    output = std::fopen(argv[1], "w");
    if (output == nullptr) return 2;
    std::fprintf(output, "code-page\t%u\t0\n", GetACP());

    const std::size_t largest = bench::kSizes[std::size(bench::kSizes) - 1].bytes;
    if (doubleByteOnly) {
        BenchHot("16MiB-double-byte", bench::MakeFile(largest, true), false, false);
        std::fclose(output);
        return 0;
    }
    std::vector<std::string> files;
    for (const bench::SizedFile& size : bench::kSizes) files.push_back(bench::MakeFile(size.bytes));
    BenchAllKeys();
    BenchLists();
    BenchHot("16MiB", files.back(), true, true);
    BenchHot("16MiB-double-byte", bench::MakeFile(largest, true), true, false);
    BenchSizes(files);
    std::fclose(output);
    return 0;
}
