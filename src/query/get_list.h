/* SPDX-License-Identifier: MIT */
#ifndef KWINIFILE_QUERY_GET_LIST_H
#define KWINIFILE_QUERY_GET_LIST_H

#include "kwinifile.h"

#include <cstdint>

namespace kwinifile {

// The list that KwIniFileGetString gives for an absent name: with section
// nullptr, the names of the open file's sections (ListSections); else the
// names of the keys of section (ListKeys). fileName is given.
//
// KWINIFILE_FAILED, with both outputs untouched, when the name is not open,
// the section is not found, or memory for its pattern runs out; with
// neither a buffer nor requiredSize, KWINIFILE_INVALIDARG (every list needs
// a byte); else the result of ListCopy::Finish for buffer, size and
// requiredSize.
tagKWINIFILERESULT GetList(const char* fileName, const char* section, char* buffer,
                           std::uint32_t size, std::uint32_t* requiredSize);

}  // namespace kwinifile

#endif
