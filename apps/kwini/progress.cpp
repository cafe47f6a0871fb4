// SPDX-License-Identifier: MIT
#include "progress.h"

#include "system.h"

namespace kwini {
namespace {

// Keeps one status line on standard error, rewritten in place after a carriage return. An empty
// lead_ makes Stage do nothing, which is how both a small file and a finished Done silence it.
constexpr std::uint64_t kLargeFile = 64ull << 20;

}  // namespace

Progress::Progress(const std::string& file, std::uint64_t size) {
    if (size > kLargeFile && ErrorsGoToTerminal())
        lead_ = "kwini: " + file + " (" + std::to_string(size >> 20) + " MiB): ";
}

void Progress::Done() {
    if (shown_ > 0) std::fprintf(stderr, "\r%*s\r", static_cast<int>(shown_), "");
    shown_ = 0;
    lead_.clear();
}

void Progress::Stage(const char* stage) {
    if (lead_.empty()) return;
    const std::string line = lead_ + stage + "...";
    // Spaces over what a longer stage before left.
    std::fprintf(stderr, "\r%s%*s", line.c_str(),
                 static_cast<int>(shown_ > line.size() ? shown_ - line.size() : 0), "");
    std::fflush(stderr);
    // Holds the widest line so far, so Done blanks leftovers too: widths 40 then 35 leave 40.
    if (line.size() > shown_) shown_ = line.size();
}

}  // namespace kwini
