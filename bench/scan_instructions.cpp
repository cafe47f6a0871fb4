// SPDX-License-Identifier: MIT
// The query's search with one kernel over the one long section of the
// search benchmark's LongSection rows, to its last key, a given number of
// times: bench/emulated_instructions.sh counts the instructions of runs that
// differ only in that number, so that what one search executes is their
// difference, free of making the text.
//
//   kwinifile_scan_instructions --list             the kernels this processor runs
//   kwinifile_scan_instructions KERNEL BYTES TIMES searches with KERNEL
#include "scan/kernel_dispatch.h"
#include "scan/substring_search.h"
#include "workloads.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The kernel of this processor named name, or null.
const kwinifile::SearchKernel* UsableKernel(const char* name) {
    const kwinifile::SearchKernel* usable[kwinifile::kMaxKernels];
    const std::size_t count = kwinifile::UsableSearchKernels(usable);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(usable[i]->name, name) == 0) return usable[i];
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        const kwinifile::SearchKernel* usable[kwinifile::kMaxKernels];
        const std::size_t count = kwinifile::UsableSearchKernels(usable);
        for (std::size_t i = 0; i < count; ++i) std::printf("%s\n", usable[i]->name);
        return 0;
    }
    const kwinifile::SearchKernel* kernel = argc == 4 ? UsableKernel(argv[1]) : nullptr;
    if (kernel == nullptr) {
        std::fprintf(stderr, "usage: %s --list | KERNEL BYTES TIMES (KERNEL one of --list)\n",
                     argv[0]);
        return 2;
    }
    const std::size_t bytes = std::strtoull(argv[2], nullptr, 10);
    const long times = std::strtol(argv[3], nullptr, 10);
    const std::string text = "\r\n" + bench::MakeOneSectionFile(bytes) + "\r\n";
    for (long i = 0; i < times; ++i) {
        const kwinifile::SectionAndKey found = kwinifile::FindSectionAndKeyWith(
            *kernel, text.c_str(), text.size(), "\r\n[Big]", "\r\nLast=", {});
        if (found.keyLine != text.size() - 16) {
            std::fprintf(stderr, "%s: the last key not found\n", kernel->name);
            return 1;
        }
    }
    return 0;
}
