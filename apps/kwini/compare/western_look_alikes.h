/* SPDX-License-Identifier: MIT */
// The look-alikes that the profile functions hand out under code page 1252
// for characters it lacks, as measured of them (western_look_alikes.cpp is
// written by tools/look-alikes/generate.sh).
#ifndef KWINI_COMPARE_WESTERN_LOOK_ALIKES_H
#define KWINI_COMPARE_WESTERN_LOOK_ALIKES_H

#include <cstddef>

namespace kwini {

struct LookAlike {
    char16_t point;      // a code point below U+10000 that code page 1252 lacks
    unsigned char byte;  // the byte of 1252 it comes out as
};

// Every look-alike, in the order of their code points.
const LookAlike* WesternLookAlikes(std::size_t* count);

// The look-alike of point, or nullptr: it comes out as "?", or as its own
// byte, or it is above U+FFFF.
const LookAlike* FindWesternLookAlike(char32_t point);

// What every code point above U+FFFF comes out as: a "?" for each of the
// two halves of its UTF-16 form.
extern const char kSupplementaryLookAlike[];

}  // namespace kwini

#endif
