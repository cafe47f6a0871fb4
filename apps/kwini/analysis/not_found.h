/* SPDX-License-Identifier: MIT */
// What kwini get and kwini int say when the library finds no key: the cause
// at once when it is the whole file's doing (UTF-16, LF-only or CR-only
// line ends, LF line ends but on a few lines, a byte-order mark before the
// section's header), with its fix; else a pointer to kwini why.
#ifndef KWINI_ANALYSIS_NOT_FOUND_H
#define KWINI_ANALYSIS_NOT_FOUND_H

#include <string>

namespace kwini {

// The one line kwini writes to standard error when the library finds no
// KEY in SECTION of FILE, with a newline:
// - "kwini: no key KEY in section [SECTION] of FILE", then ": " and the
//   cause with "; fix with" and its command when the whole file keeps the
//   key from being found, else " (kwini why tells why)";
// - or, defaultPrinted (get and int --default), "kwini: FILE: no key is
//   found, so the default is printed: " and the cause with its fix when the
//   whole file hides every key (a byte-order mark does not), else nothing.
// bytes: the name under which the file's bytes are read again (for a
// stream, the library's private copy of it); no cause is told when it
// cannot be read.
std::string KeyNotFoundNote(const std::string& file, const std::string& bytes,
                            const std::string& section, const std::string& key,
                            bool defaultPrinted);

}  // namespace kwini

#endif
