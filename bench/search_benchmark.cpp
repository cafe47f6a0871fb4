// SPDX-License-Identifier: MIT
// The search itself under a double-byte lead-byte set against a single-byte
// one, on the same file of Japanese text. Linux is single-byte, so the
// library's own lookup is called with code page 932's lead bytes; under Wine
// the DLL does the same through its exports (wine_benchmark.cpp).
#include "query/locate_value.h"
#include "shift_jis_lead_bytes.h"
#include "workloads.h"

#include <benchmark/benchmark.h>

#include <cstring>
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
