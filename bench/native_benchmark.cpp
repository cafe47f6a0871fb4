// SPDX-License-Identifier: MIT
// kwinifile against the INI readers a Linux user would pick instead, on the
// same files, with the limits of any reader measured in the same run: a bare
// open, read and close of the file, and glibc's memmem and memchr over the
// same bytes. bench/run runs it with repetitions in random interleaving, so
// both sides of every ratio are timed spread over the same minutes, and
// turns the JSON output into docs/benchmarks.md. Queries from many threads
// are thread_benchmark.cpp's.
#include "kwinifile.h"
#include "listing.h"
#include "workloads.h"

#include <INIReader.h>
#include <SimpleIni.h>
#include <ini.h>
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
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using bench::Key;

std::string FileName(const char* label) { return std::string("bench-") + label + ".ini"; }

const char kRealisticName[] = "bench-realistic.ini";
const char kListedName[] = "bench-listed-1MiB.ini";
const char kOneSectionName[] = "bench-one-section-16MiB.ini";

// Hot queries ask copies that stay loaded, apart from the files that the
// open, query and close workloads open and close: an open of a name still
// open would only add a reference.
std::string HotCopy(const std::string& path) { return "hot-" + path; }

// Each reader the same way: load the file whole in the constructor, look
// keys up, release everything in the destructor. Get returns the value's
// bytes, or an empty string when the key is missing.
class Kwinifile {
public:
    explicit Kwinifile(const char* path) : path_(path) { KwIniFileOpen(path); }
    ~Kwinifile() { KwIniFileClose(path_.c_str()); }
    std::string_view Get(const Key& k) {
        if (KwIniFileGetString(path_.c_str(), k.section.c_str(), k.key.c_str(), buffer_,
                               sizeof buffer_, nullptr) != KWINIFILE_OK)
            return {};
        return buffer_;
    }

private:
    std::string path_;
    char buffer_[512];
};

class Inih {
public:
    explicit Inih(const char* path) : reader_(path) {}
    std::string Get(const Key& k) { return reader_.Get(k.section, k.key, ""); }

private:
    INIReader reader_;
};

// inih's C API, each value kept in a map, as a C program would hold them.
class InihC {
public:
    explicit InihC(const char* path) { ini_parse(path, &InihC::Keep, this); }
    std::string_view Get(const Key& k) {
        const auto it = values_.find({k.section, k.key});
        return it == values_.end() ? std::string_view() : std::string_view(it->second);
    }

private:
    static int Keep(void* user, const char* section, const char* name, const char* value) {
        static_cast<InihC*>(user)->values_.emplace(std::make_pair(section, name), value);
        return 1;
    }

    std::map<std::pair<std::string, std::string>, std::string> values_;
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

// The file that a hot query asks, loaded once for all the repetitions, as a
// program holds its settings: a peer's load of 16 MiB takes up to a second.
template <class Reader>
Reader& Loaded(const std::string& path) {
    static std::map<std::string, std::unique_ptr<Reader>> readers;
    std::unique_ptr<Reader>& reader = readers[path];
    if (!reader) reader = std::make_unique<Reader>(path.c_str());
    return *reader;
}

template <class Reader>
void HotQuery(benchmark::State& state, std::string path, Key key) {
    Reader& reader = Loaded<Reader>(path);
    if (!Check(state, reader, {key})) return;
    for (auto _ : state) benchmark::DoNotOptimize(reader.Get(key));
    state.SetItemsProcessed(state.iterations());
}

// Every key of the config file in turn on the open file: the time of one
// query, averaged over all the keys.
void EachKeyQuery(benchmark::State& state) {
    Kwinifile& reader = Loaded<Kwinifile>(HotCopy(kRealisticName));
    if (!Check(state, reader, bench::RealisticKeys())) return;
    for (auto _ : state) {
        for (const Key& k : bench::RealisticKeys()) benchmark::DoNotOptimize(reader.Get(k));
    }
    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * bench::RealisticKeys().size()));
}

// The scan limit for a key at the end of one long section: memchr for a
// byte that is not there, over the same bytes.
void MemchrAll(benchmark::State& state, std::string file) {
    const std::string text = "\r\n" + file + "\r\n";
    for (auto _ : state) benchmark::DoNotOptimize(std::memchr(text.data(), '\0', text.size()));
    state.SetItemsProcessed(state.iterations());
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

// Listing by the peers that can: SimpleIni's lists after its load, and
// inih's callback, which hands over every pair, so that a program lists a
// section when the callback's section changes.
template <class Sink>
void ListWithSimpleIni(const char* path, bool read, Sink& sink) {
    CSimpleIniA ini;
    ini.LoadFile(path);
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    CSimpleIniA::TNamesDepend keys;
    for (const CSimpleIniA::Entry& section : sections) {
        sink.OnSection(section.pItem);
        ini.GetAllKeys(section.pItem, keys);
        for (const CSimpleIniA::Entry& key : keys)
            sink.OnKey(section.pItem, key.pItem,
                       read ? ini.GetValue(section.pItem, key.pItem, "") : "");
    }
}

template <class Sink>
struct InihListing {
    Sink& sink;
    bool read;
    std::string section;

    static int Keep(void* user, const char* section, const char* name, const char* value) {
        InihListing& self = *static_cast<InihListing*>(user);
        if (self.section != section) {
            self.section = section;
            self.sink.OnSection(section);
        }
        self.sink.OnKey(section, name, self.read ? value : "");
        return 1;
    }
};

template <class Sink>
void ListWithInih(const char* path, bool read, Sink& sink) {
    InihListing<Sink> listing{sink, read, {}};
    ini_parse(path, &InihListing<Sink>::Keep, &listing);
}

// Every section and every key of path listed, and each key read once when
// read is set, after a check that the reader lists what the file holds.
template <template <class> class Reader>
void Lists(benchmark::State& state, std::string path, const std::vector<Key>* keys, bool read) {
    bench::CollectingSink listed;
    Reader<bench::CollectingSink>::List(path.c_str(), read, listed);
    if (const std::string wrong = bench::ListingMismatch(listed, *keys, read); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    for (auto _ : state) {
        bench::CountingSink sink;
        Reader<bench::CountingSink>::List(path.c_str(), read, sink);
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * keys->size()));
    state.counters["keys"] = static_cast<double>(keys->size());
}

template <class Sink>
struct KwinifileLister {
    static void List(const char* path, bool read, Sink& sink) {
        bench::ListWithKwinifile(path, read, sink);
    }
};
template <class Sink>
struct SimpleIniLister {
    static void List(const char* path, bool read, Sink& sink) {
        ListWithSimpleIni(path, read, sink);
    }
};
template <class Sink>
struct InihLister {
    static void List(const char* path, bool read, Sink& sink) { ListWithInih(path, read, sink); }
};

// Lists of both files for one reader, and for the config file its lists
// with a read of every key. The names end in the file's size in bytes.
template <template <class> class Reader>
void RegisterLists(const char* reader, std::size_t configBytes, std::size_t listedBytes) {
    const std::string name(reader);
    benchmark::RegisterBenchmark(("Lists/" + name + "/config").c_str(), Lists<Reader>,
                                 std::string(kRealisticName), &bench::RealisticKeys(), false)
        ->Arg(static_cast<std::int64_t>(configBytes))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ListsAndReads/" + name + "/config").c_str(), Lists<Reader>,
                                 std::string(kRealisticName), &bench::RealisticKeys(), true)
        ->Arg(static_cast<std::int64_t>(configBytes))
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Lists/" + name + "/1MiB").c_str(), Lists<Reader>,
                                 std::string(kListedName), &bench::ListedKeys(), false)
        ->Arg(static_cast<std::int64_t>(listedBytes))
        ->Unit(benchmark::kMicrosecond);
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
            HotQuery<Reader>, HotCopy(largestPath), key)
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
    bench::WriteFile(HotCopy(kRealisticName), bench::RealisticFile());
    bench::WriteFile(HotCopy(FileName(bench::kSizes[std::size(bench::kSizes) - 1].label)),
                     files.back());

    const std::string listed = bench::ListedFile();
    bench::WriteFile(kListedName, listed);
    const std::size_t configBytes = bench::RealisticFile().size();
    RegisterLists<KwinifileLister>("kwinifile", configBytes, listed.size());
    RegisterLists<SimpleIniLister>("SimpleIni", configBytes, listed.size());
    RegisterLists<InihLister>("inih-C", configBytes, listed.size());

    RegisterReader<Kwinifile>("kwinifile", files);
    RegisterReader<InihC>("inih-C", files);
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

    const std::string oneSection = bench::MakeOneSectionFile(1u << 24);
    bench::WriteFile(kOneSectionName, oneSection);
    const Key lastKey{"Big", "Last", "found"};
    benchmark::RegisterBenchmark("OneSection/kwinifile", HotQuery<Kwinifile>,
                                 std::string(kOneSectionName), lastKey)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("OneSection/memchr", MemchrAll, oneSection)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("EachKeyQuery/kwinifile", EachKeyQuery)
        ->Unit(benchmark::kMicrosecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const bench::SizedFile& size : bench::kSizes) std::remove(FileName(size.label).c_str());
    std::remove(kRealisticName);
    std::remove(HotCopy(kRealisticName).c_str());
    std::remove(HotCopy(FileName(bench::kSizes[std::size(bench::kSizes) - 1].label)).c_str());
    std::remove(kOneSectionName);
    std::remove(kListedName);
    return 0;
}
