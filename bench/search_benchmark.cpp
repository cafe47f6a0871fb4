// SPDX-License-Identifier: MIT
// The search itself, two ways:
// - under a double-byte lead-byte set against a single-byte one, on the same
//   file of Japanese text. Linux is single-byte, so the library's own lookup
//   is called with code page 932's lead bytes; under Wine the DLL does the
//   same through its exports (wine_benchmark.cpp);
// - every kernel this processor runs, and the one the dispatch chooses, on
//   one long section searched to its last key, against memchr over the same
//   text, at sizes on both sides of where the dispatch changes kernels: the
//   figures that choice rests on.
#include "query/locate_value.h"
#include "scan/kernel_dispatch.h"
#include "scan/substring_search.h"
#include "shift_jis_lead_bytes.h"
#include "workloads.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

namespace {

using kwinifile::platform::LeadByteSet;

const std::string& Framed() {
    static const std::string text =
        "\r\n" + bench::MakeFile(bench::kSizes[std::size(bench::kSizes) - 1].bytes, true) + "\r\n";
    return text;
}

void LookUp(benchmark::State& state, LeadByteSet leadBytes, bench::Place place) {
    const std::string& text = Framed();
    const bench::Key key = bench::KeyAt(text.substr(2), place);
    const kwinifile::ValueLocation location = kwinifile::LocateValue(
        text.c_str(), text.size(), key.section.c_str(), key.key.c_str(), leadBytes);
    if (!location.found() ? !key.value.empty()
                          : std::strncmp(text.c_str() + location.value, key.value.c_str(),
                                         key.value.size()) != 0) {
        state.SkipWithError("wrong value");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(kwinifile::LocateValue(
            text.c_str(), text.size(), key.section.c_str(), key.key.c_str(), leadBytes));
    }
}

// The one-section file of bytes bytes, framed, made once for all its rows.
const std::string& OneSection(std::size_t bytes) {
    static std::map<std::size_t, std::string> texts;
    std::string& text = texts[bytes];
    if (text.empty()) text = "\r\n" + bench::MakeOneSectionFile(bytes) + "\r\n";
    return text;
}

// kernel null: the dispatch's own choice.
void LongSection(benchmark::State& state, const kwinifile::SearchKernel* kernel,
                 std::size_t bytes) {
    const std::string& text = OneSection(bytes);
    const kwinifile::SearchKernel& chosen =
        kernel != nullptr ? *kernel : kwinifile::BestSearchKernel(text.size());
    const auto search = [&] {
        return kwinifile::FindSectionAndKeyWith(chosen, text.c_str(), text.size(), "\r\n[Big]",
                                                "\r\nLast=", LeadByteSet{});
    };
    if (search().keyLine != text.size() - 16) {
        state.SkipWithError("the last key not found");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(search());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetLabel(chosen.name);
}

void Memchr(benchmark::State& state, std::size_t bytes) {
    const std::string& text = OneSection(bytes);
    for (auto _ : state) {
        const char* data = text.data();
        benchmark::DoNotOptimize(data);
        benchmark::DoNotOptimize(std::memchr(data, '\0', text.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

int main(int argc, char** argv) {
    for (bench::Place place : {bench::Place::kEnd, bench::Place::kMissing}) {
        const std::string where = bench::PlaceName(place);
        benchmark::RegisterBenchmark(("DoubleByteFile/cp932/" + where).c_str(), LookUp,
                                     kwinifile_test::ShiftJisLeadBytes(), place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DoubleByteFile/single-byte/" + where).c_str(), LookUp,
                                     LeadByteSet{}, place)
            ->Unit(benchmark::kMicrosecond);
    }
    const kwinifile::SearchKernel* kernels[kwinifile::kMaxKernels];
    const std::size_t kernelCount = kwinifile::UsableSearchKernels(kernels);
    for (const std::size_t mebibytes : {4, 8, 16, 32}) {
        const std::size_t bytes = mebibytes << 20;
        const std::string size = std::to_string(mebibytes) + "MiB";
        benchmark::RegisterBenchmark(("LongSection/" + size + "/memchr").c_str(), Memchr, bytes)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LongSection/" + size + "/chosen").c_str(), LongSection,
                                     nullptr, bytes)
            ->Unit(benchmark::kMicrosecond);
        // The scalar kernel is too slow to be a choice at these sizes.
        for (std::size_t k = 0; k + 1 < kernelCount; ++k) {
            benchmark::RegisterBenchmark(("LongSection/" + size + "/" + kernels[k]->name).c_str(),
                                         LongSection, kernels[k], bytes)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
