/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_LIST_NAMES_H
#define KWINIFILE_QUERY_LIST_NAMES_H

#include "platform/lead_byte_set.h"
#include "query/copy_list.h"

#include <cstddef>

namespace kwinifile {

// The lists of a cached text whose frame ends with a NUL at offset length
// (IniText::searchLength), found by the searches of a query (FindInText)
// under leadBytes; the text ends at its first NUL. Each name goes to list
// once, at its first place, names being equal when their bytes are. A walk
// reads each byte of what it lists a few times at most, and keeps nothing
// but the set of names seen so far (SeenNames): every name it gives is one
// that a query of it finds at the very place it was listed from.

// The names of the sections, in the order of their headers. A header is a
// line start followed by "["; its name is the characters after the "[" up to
// the first "]" of the line, stepped over a character at a time as the
// search steps (a lead byte and the byte after it being one character). A
// line with no "]" names nothing, and neither does "[]".
void ListSections(const char* text, std::size_t length, const platform::LeadByteSet& leadBytes,
                  ListCopy& list);

// The names of the keys of the section whose first header's CR LF is at
// header (LocateHeader), in line order: every line of the section, the
// header's own line first, up to the next line that begins with "[", gives
// the bytes before its first "=" as a name. A line without "=", or one that
// begins with it, names nothing. Lines are those a key's search sees: a lead
// byte that takes a CR as its second byte joins the next line to its own.
void ListKeys(const char* text, std::size_t length, std::size_t header,
              const platform::LeadByteSet& leadBytes, ListCopy& list);

}  // namespace kwinifile

#endif
