// kwinifile against the INI readers a Linux user would pick instead, on the
// same files, with the limits of any reader measured in the same run: a bare
// open, read and close of the file, and glibc's memmem over the same bytes.
// bench/run turns the JSON output into docs/benchmarks.md.
#include "kwinifile.h"
#include "workloads.h"

#include <INIReader.h>
#include <SimpleIni.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>
extern "C" {
#include <iniparser/iniparser.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench::Key;

std::string FileName(const char* label) { return std::string("bench-") + label + ".ini"; }

const char kRealisticName[] = "bench-realistic.ini";

// Each reader the same way: load the file whole in the constructor, look
// keys up, release everything in the destructor. Get returns the value's
// bytes, or an empty string when the key is missing.
class Kwinifile {
public:
    explicit Kwinifile(const char* path) : path_(path) { KwIniFileOpen(path); }
    ~Kwinifile() { KwIniFileClose(path_); }
    std::string_view Get(const Key& k) {
        if (KwIniFileGetString(path_, k.section.c_str(), k.key.c_str(), buffer_, sizeof buffer_,
                               nullptr) != KWINIFILE_OK)
            return {};
        return buffer_;
    }

private:
    const char* path_;
    char buffer_[512];
};

class Inih {
public:
    explicit Inih(const char* path) : reader_(path) {}
    std::string Get(const Key& k) { return reader_.Get(k.section, k.key, ""); }

private:
    INIReader reader_;
};

class SimpleIni {
public:
    explicit SimpleIni(const char* path) { ini_.LoadFile(path); }
    std::string_view Get(const Key& k) {
        const char* value = ini_.GetValue(k.section.c_str(), k.key.c_str(), "");
        return value;
    }

private:
    CSimpleIniA ini_;
};

class IniParser {
public:
    explicit IniParser(const char* path) : dictionary_(iniparser_load(path)) {}
    ~IniParser() { iniparser_freedict(dictionary_); }
    std::string_view Get(const Key& k) {
        const std::string name = k.section + ":" + k.key;
        return iniparser_getstring(dictionary_, name.c_str(), "");
    }

private:
    dictionary* dictionary_;
};

class GKeyFileReader {
public:
    explicit GKeyFileReader(const char* path) : file_(g_key_file_new()) {
        g_key_file_load_from_file(file_, path, G_KEY_FILE_NONE, nullptr);
    }
    ~GKeyFileReader() { g_key_file_free(file_); }
    std::string Get(const Key& k) {
        gchar* value = g_key_file_get_value(file_, k.section.c_str(), k.key.c_str(), nullptr);
        std::string result = value ? value : "";
        g_free(value);
        return result;
    }

private:
    GKeyFile* file_;
};

class BoostPropertyTree {
public:
    explicit BoostPropertyTree(const char* path) { boost::property_tree::read_ini(path, tree_); }
    std::string Get(const Key& k) {
        // "/" between section and key: key names may hold dots.
        return tree_.get<std::string>(
            boost::property_tree::ptree::path_type(k.section + "/" + k.key, '/'), "");
    }

private:
    boost::property_tree::ptree tree_;
};

// A reader's answers must be right for its times to mean anything. Peers that
// keep the CR of a CR LF line end are given the benefit of the doubt.
template <class Reader>
bool Check(benchmark::State& state, Reader& reader, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        std::string got(reader.Get(k));
        if (!got.empty() && got.back() == '\r') got.pop_back();
        if (got != k.value) {
            state.SkipWithError(
                ("[" + k.section + "] " + k.key + " gives \"" + got + "\"").c_str());
            return false;
        }
    }
    return true;
}

template <class Reader>
void OpenQueryClose(benchmark::State& state, std::string path, Key key) {
    if (Reader reader(path.c_str()); !Check(state, reader, {key})) return;
    for (auto _ : state) {
        Reader reader(path.c_str());
        benchmark::DoNotOptimize(reader.Get(key));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(state.range(0)));
}

// Opening alone: reading, holding and releasing the file.
template <class Reader>
void OpenClose(benchmark::State& state, std::string path) {
    for (auto _ : state) {
        Reader reader(path.c_str());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(state.range(0)));
}

template <class Reader>
void AllKeys(benchmark::State& state) {
    if (Reader reader(kRealisticName); !Check(state, reader, bench::RealisticKeys())) return;
    for (auto _ : state) {
        Reader reader(kRealisticName);
        for (const Key& k : bench::RealisticKeys()) benchmark::DoNotOptimize(reader.Get(k));
    }
    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * bench::RealisticKeys().size()));
}

template <class Reader>
void HotQuery(benchmark::State& state, std::string path, Key key) {
    static Reader* shared = nullptr;  // one open file for every thread
    if (state.thread_index() == 0) {
        shared = new Reader(path.c_str());
        Check(state, *shared, {key});
    }
    for (auto _ : state) benchmark::DoNotOptimize(shared->Get(key));
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0) {
        delete shared;
        shared = nullptr;
    }
}

// The reading limit: open, size, one read into a buffer of the file's size,
// close, as any reader that holds the file must do.
void BareRead(benchmark::State& state, std::string path) {
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        struct stat status;
        ::fstat(fd, &status);
        char* bytes = static_cast<char*>(std::malloc(static_cast<std::size_t>(status.st_size)));
        benchmark::DoNotOptimize(::read(fd, bytes, static_cast<std::size_t>(status.st_size)));
        ::close(fd);
        std::free(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(state.range(0)));
}

// The search limit: memmem for the key's section header over the framed text,
// the scan that a reader keeping no index cannot avoid.
void Memmem(benchmark::State& state, std::string file, Key key) {
    const std::string text = "\r\n" + file + "\r\n";
    const std::string header = "\r\n[" + key.section + "]";
    for (auto _ : state) {
        benchmark::DoNotOptimize(memmem(text.data(), text.size(), header.data(), header.size()));
    }
    state.SetItemsProcessed(state.iterations());
}

// Every workload for one reader; files larger than maxBytes are left out for
// a reader that would take minutes to load them.
template <class Reader>
void RegisterReader(const char* library, const std::vector<std::string>& files,
                    std::size_t maxBytes = static_cast<std::size_t>(-1)) {
    for (std::size_t i = 0; i < std::size(bench::kSizes) && bench::kSizes[i].bytes <= maxBytes;
         ++i) {
        const std::string path = FileName(bench::kSizes[i].label);
        const Key key = bench::KeyAt(files[i], bench::Place::kEnd);
        benchmark::RegisterBenchmark(
            ("OpenQueryClose/" + std::string(library) + "/" + bench::kSizes[i].label).c_str(),
            OpenQueryClose<Reader>, path, key)
            ->Arg(static_cast<std::int64_t>(files[i].size()))
            ->Unit(benchmark::kMicrosecond);
    }
    const std::string& largest = files.back();
    const std::string largestPath = FileName(bench::kSizes[std::size(bench::kSizes) - 1].label);
    for (bench::Place place : bench::kPlaces) {
        if (largest.size() > maxBytes) break;
        const Key key = bench::KeyAt(largest, place);
        benchmark::RegisterBenchmark(
            ("HotQuery/" + std::string(library) + "/" + bench::PlaceName(place)).c_str(),
            HotQuery<Reader>, largestPath, key)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(("AllKeys/" + std::string(library)).c_str(), AllKeys<Reader>)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    for (const bench::SizedFile& size : bench::kSizes) {
        files.push_back(bench::MakeFile(size.bytes));
        bench::WriteFile(FileName(size.label), files.back());
    }
    bench::WriteFile(kRealisticName, bench::RealisticFile());

    RegisterReader<Kwinifile>("kwinifile", files);
    RegisterReader<Inih>("inih", files);
    RegisterReader<SimpleIni>("SimpleIni", files);
    // Its load grows with the square of the keys (1.3 s for 1 MiB here), so
    // 16 MiB would take minutes.
    RegisterReader<IniParser>("iniparser", files, 1u << 20);
    RegisterReader<GKeyFileReader>("GKeyFile", files);
    RegisterReader<BoostPropertyTree>("Boost.PropertyTree", files);

    for (std::size_t i = 0; i < std::size(bench::kSizes); ++i) {
        benchmark::RegisterBenchmark(
            ("OpenQueryClose/bare-read/" + std::string(bench::kSizes[i].label)).c_str(), BareRead,
            FileName(bench::kSizes[i].label))
            ->Arg(static_cast<std::int64_t>(files[i].size()))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(
            ("OpenQueryClose/memmem/" + std::string(bench::kSizes[i].label)).c_str(), Memmem,
            files[i], bench::KeyAt(files[i], bench::Place::kEnd))
            ->Unit(benchmark::kMicrosecond);
    }
    for (std::size_t i = 0; i < std::size(bench::kSizes); ++i) {
        benchmark::RegisterBenchmark(
            ("Open/kwinifile/" + std::string(bench::kSizes[i].label)).c_str(), OpenClose<Kwinifile>,
            FileName(bench::kSizes[i].label))
            ->Arg(static_cast<std::int64_t>(files[i].size()))
            ->Unit(benchmark::kMicrosecond);
    }
    for (bench::Place place : bench::kPlaces) {
        benchmark::RegisterBenchmark(
            ("HotQuery/memmem/" + std::string(bench::PlaceName(place))).c_str(), Memmem,
            files.back(), bench::KeyAt(files.back(), place))
            ->Unit(benchmark::kMicrosecond);
    }

    // One open file queried by 1 and by 8 threads: a search-bound query (the
    // middle of the 1 MiB file) and a short one (a key of the 4 KiB file).
    const Key middle = bench::KeyAt(files[2], bench::Place::kMiddle);
    const Key shortKey = bench::RealisticKeys()[bench::RealisticKeys().size() / 2];
    for (int threads : {1, 8}) {
        benchmark::RegisterBenchmark("Threads/1MiB-middle", HotQuery<Kwinifile>, FileName("1MiB"),
                                     middle)
            ->Threads(threads)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Threads/4KiB", HotQuery<Kwinifile>,
                                     std::string(kRealisticName), shortKey)
            ->Threads(threads)
            ->UseRealTime()
            ->Unit(benchmark::kMicrosecond);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const bench::SizedFile& size : bench::kSizes) std::remove(FileName(size.label).c_str());
    std::remove(kRealisticName);
    return 0;
}
