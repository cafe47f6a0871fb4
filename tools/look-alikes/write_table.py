#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Turns the lines of measure_look_alikes.exe into kwini's table: the code
# points of the Basic Multilingual Plane that come out as one byte other than
# their own in code page 1252, and the one answer that every code point above
# it gave. Stops, writing nothing, when the measurement does not have the
# shape the table assumes: code page 1252, each of the code page's own
# characters as its own byte, one byte for each code point below U+10000,
# the same bytes for each one above.
#
# Usage: write_table.py MEASURED OUTPUT
import sys


def own_bytes():
    """Each code point that code page 1252 holds, to its byte; the five bytes
    it leaves undefined stand for the C1 control of the same number."""
    own = {}
    for byte in range(0x80, 0x100):
        try:
            own[ord(bytes([byte]).decode("cp1252"))] = byte
        except UnicodeDecodeError:
            own[byte] = byte
    return own


def main(measured_path, output_path):
    with open(measured_path, encoding="ascii") as measured:
        lines = measured.read().splitlines()
    if not lines or lines[0] != "# code page 1252":
        sys.exit("write_table.py: not measured under code page 1252: " + (lines[0] if lines else "empty"))
    answers = {}
    for line in lines[1:]:
        point, hex_bytes = line.split("\t")
        answers[int(point, 16)] = bytes.fromhex(hex_bytes)

    own = own_bytes()
    for point, byte in own.items():
        if answers.get(point) != bytes([byte]):
            sys.exit("write_table.py: U+%04X is not its own byte %02X" % (point, byte))
    above = {answer for point, answer in answers.items() if point >= 0x10000}
    count_above = sum(1 for point in answers if point >= 0x10000)
    if len(above) != 1 or count_above != 0x100000:
        sys.exit("write_table.py: the code points above U+FFFF do not all give the same bytes")
    (supplementary,) = above
    look_alikes = []
    for point in sorted(p for p in answers if p < 0x10000 and p not in own):
        answer = answers[point]
        if len(answer) != 1:
            sys.exit("write_table.py: U+%04X gives %d bytes" % (point, len(answer)))
        look_alikes.append((point, answer[0]))

    rows = []
    for i in range(0, len(look_alikes), 6):
        rows.append("    " + " ".join("{0x%04X, 0x%02X}," % pair for pair in look_alikes[i:i + 6]))
    text = """// SPDX-License-Identifier: MIT
// Written by tools/look-alikes/generate.sh from what the ANSI profile
// functions handed out under Wine, code page 1252, for every code point of a
// UTF-16 file; do not edit. %d code points of the Basic Multilingual Plane
// come out as a look-alike, all others that the code page lacks as "?".
#include "compare/western_look_alikes.h"

#include <algorithm>
#include <iterator>

namespace kwini {
namespace {

const LookAlike kLookAlikes[] = {
%s
};

}  // namespace

const char kSupplementaryLookAlike[] = "%s";

const LookAlike* WesternLookAlikes(std::size_t* count) {
    *count = std::size(kLookAlikes);
    return kLookAlikes;
}

const LookAlike* FindWesternLookAlike(char32_t point) {
    const LookAlike* end = std::end(kLookAlikes);
    const LookAlike* at = std::lower_bound(std::begin(kLookAlikes), end, point,
                                           [](const LookAlike& a, char32_t p) { return a.point < p; });
    return at != end && at->point == point ? at : nullptr;
}

}  // namespace kwini
""" % (len(look_alikes), "\n".join(rows), "".join("\\x%02X" % b if b >= 0x80 or b < 0x20 else chr(b) for b in supplementary))
    with open(output_path, "w", encoding="ascii") as output:
        output.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: write_table.py MEASURED OUTPUT")
    main(sys.argv[1], sys.argv[2])
