/* SPDX-License-Identifier: MIT */
// Texts as the cache frames them, and random ones under random lead bytes,
// for the tests that hold the searches and the lists to the reference.
#ifndef KWINIFILE_TEST_SUPPORT_RANDOM_TEXTS_H
#define KWINIFILE_TEST_SUPPORT_RANDOM_TEXTS_H

#include "platform/lead_byte_set.h"
#include "shift_jis_lead_bytes.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace kwinifile_test {

// A framed text, exactly as large as a cached one so that the sanitizer sees
// any overrun.
inline std::vector<char> Framed(const std::string& file) {
    const std::string framed = "\r\n" + file + "\r\n";
    std::vector<char> text(framed.begin(), framed.end());
    text.push_back('\0');
    return text;
}

// The offset of the frame's own NUL, as the cache gives it: the searches find
// any NUL before it themselves.
inline std::size_t FrameLength(const std::vector<char>& text) { return text.size() - 1; }

// The lead bytes for a round of a random test, by the round's number modulo
// 4: none, code page 932's, some bytes at random, or every byte. With CR and
// LF among them, characters counted from a line's CR and from its LF part
// ways.
inline kwinifile::platform::LeadByteSet LeadBytesOfRound(int round, std::mt19937& random) {
    kwinifile::platform::LeadByteSet leadBytes{};
    if (round % 4 == 1) leadBytes = ShiftJisLeadBytes();
    if (round % 4 >= 2) {
        leadBytes.any = true;
        for (int b = 1; b < 256; ++b) leadBytes.isLead[b] = round % 4 == 3 || random() % 4 == 0;
    }
    return leadBytes;
}

// A file of up to 200 pieces every eighth round, else up to 40, each drawn
// from pieces; "" stands for a NUL byte.
template <std::size_t kPieces>
std::string RandomFile(int round, std::mt19937& random, const char* const (&pieces)[kPieces]) {
    std::string file;
    const int count = static_cast<int>(random() % (round % 8 == 0 ? 200 : 40));
    for (int i = 0; i < count; ++i) {
        const char* piece = pieces[random() % kPieces];
        file += *piece ? std::string(piece) : std::string(1, '\0');
    }
    return file;
}

}  // namespace kwinifile_test

#endif
