/* SPDX-License-Identifier: MIT */
// Texts as the cache frames them, and random ones under random lead bytes,
// for the tests that hold the searches and the lists to the reference.
#ifndef KWINIFILE_TEST_SUPPORT_RANDOM_TEXTS_H
#define KWINIFILE_TEST_SUPPORT_RANDOM_TEXTS_H

#include "platform/lead_byte_set.h"
#include "shift_jis_lead_bytes.h"

#include <cstddef>
#include <initializer_list>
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

// The pieces a random text is made of: header and key line starts, their
// marks alone, a few name bytes, lone line ends, lead bytes of code page 932
// (one before a CR), and a NUL; more holds the pieces a test's own search
// or list turns on.
inline std::vector<std::string> TextPieces(std::initializer_list<std::string> more = {}) {
    std::vector<std::string> pieces = {"\r\n",    "\r\n[s]", "\r\n[t]", "\r\nk=",
                                       "\r\nkk=", "\r\n[",   "[",       "]",
                                       "=",       "k",       "s",       "v",
                                       "\r",      "\n",      "\x81",    "\x9F",
                                       "\xE0",    "\xA0",    "\x81\r",  std::string(1, '\0')};
    pieces.insert(pieces.end(), more);
    return pieces;
}

// A file of up to 200 pieces every eighth round, else up to 40, each drawn
// from pieces.
inline std::string RandomFile(int round, std::mt19937& random,
                              const std::vector<std::string>& pieces) {
    std::string file;
    const int count = static_cast<int>(random() % (round % 8 == 0 ? 200 : 40));
    for (int i = 0; i < count; ++i) file += pieces[random() % pieces.size()];
    return file;
}

}  // namespace kwinifile_test

#endif
