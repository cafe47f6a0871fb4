// SPDX-License-Identifier: MIT
#include "fix/line_end_fix.h"

#include "analysis/reading_gaps.h"

#include <algorithm>

namespace kwini {
namespace {

// Enough of the start to tell UTF-16 by its NUL bytes, as lint tells it.
constexpr std::size_t kStartBytes = 6;

constexpr std::string_view kMark = "\xEF\xBB\xBF";

}  // namespace

// A refused file stops in Stripping and never reaches Passing, so the first line needs no look at
// refusal_. Until Passing, pieces gather in start_, which may take several calls when they are
// small.
void LineEndFix::Take(std::string_view piece, std::string* out) {
    if (stage_ == Stage::Passing) return Pass(piece, out);
    if (refusal_ != Refusal::None) return;
    start_.append(piece);
    if (stage_ == Stage::Sniffing) {
        if (start_.size() < kStartBytes) return;
        Sniff();
        if (refusal_ != Refusal::None) return;
    }
    Strip(false, out);
}

void LineEndFix::Finish(std::string* out) {
    // With fewer than six bytes in all, Take never called Sniff, so the encoding is judged here
    // from what there is.
    if (stage_ == Stage::Sniffing) Sniff();
    if (refusal_ != Refusal::None) return;
    if (stage_ == Stage::Stripping) Strip(true, out);
    // Must follow Strip, whose Pass may itself end in a CR: a file of just "a\r" gets its LF here.
    if (afterCr_) {
        *out += '\n';
        afterCr_ = false;
    }
}

void LineEndFix::Sniff() {
    if (StartLooksLikeUtf16(start_)) refusal_ = Refusal::Utf16;
    else if (StartsWithUtf16Mark(start_)) refusal_ = Refusal::Utf16Mark;
    stage_ = Stage::Stripping;
}

void LineEndFix::Strip(bool atEnd, std::string* out) {
    while (start_.compare(0, kMark.size(), kMark) == 0) start_.erase(0, kMark.size());
    // The rest may still grow into another mark when it is empty, EF or EF BB. Six bytes that are
    // two whole marks leave start_ empty, and the next piece decides. At the end of the file such
    // a rest is ordinary bytes and passes.
    if (!atEnd && start_.size() < kMark.size() && kMark.compare(0, start_.size(), start_) == 0)
        return;
    stage_ = Stage::Passing;
    Pass(start_, out);
    start_ = std::string();
}

// For "a\r\nb" the first round gives "a" and CR and sets afterCr_, the second gives LF and skips
// the LF read, the third gives "b". For "a\rb" the second round gives the same LF but skips
// nothing.
void LineEndFix::Pass(std::string_view bytes, std::string* out) {
    while (!bytes.empty()) {
        if (afterCr_) {
            *out += '\n';
            if (bytes.front() == '\n') bytes.remove_prefix(1);
            afterCr_ = false;
            continue;
        }
        // Runs without a line break pass whole.
        const std::size_t brk = bytes.find_first_of("\r\n");
        out->append(bytes.substr(0, brk));
        if (brk == std::string_view::npos) return;
        // A CR's LF, its own or added, is the next round's or the next piece's.
        *out += '\r';
        afterCr_ = bytes[brk] == '\r';
        if (!afterCr_) *out += '\n';
        bytes.remove_prefix(brk + 1);
    }
}

const char* RefusalReason(LineEndFix::Refusal refusal) {
    switch (refusal) {
        case LineEndFix::Refusal::Utf16:
            return "the file is UTF-16, whose line ends are two bytes each; save it in the ANSI "
                   "code page first";
        case LineEndFix::Refusal::Utf16Mark:
            return "the file starts with a UTF-16 byte-order mark; save it in the ANSI code page "
                   "without one first";
        case LineEndFix::Refusal::None: break;
    }
    return "";
}

}  // namespace kwini
