/* SPDX-License-Identifier: MIT */
// Which bytes begin a two-byte character: all that the searches need to know
// of the code page, apart from the rest of the platform's seam.
#ifndef KWINIFILE_PLATFORM_LEAD_BYTE_SET_H
#define KWINIFILE_PLATFORM_LEAD_BYTE_SET_H

namespace kwinifile {
namespace platform {

// Which bytes begin a two-byte character in the process's ANSI code page.
struct LeadByteSet {
    bool any;  // false for every single-byte code page
    bool isLead[256];
};

}  // namespace platform
}  // namespace kwinifile

#endif
