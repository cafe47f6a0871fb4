/* SPDX-License-Identifier: MIT */
// The open path behind KwIniFileOpen, with the file calls as a parameter.
#ifndef KWINIFILE_CACHE_OPEN_CLOSE_H
#define KWINIFILE_CACHE_OPEN_CLOSE_H

#include "kwinifile.h"
#include "platform/platform.h"

namespace kwinifile {

// KwIniFileOpen reading through files instead of the platform's own calls,
// so that a test can make each file call fail in turn and count the handles.
// fileName is not nullptr. Returns KWINIFILE_OK or KWINIFILE_FAILED, exactly
// as KwIniFileOpen does.
tagKWINIFILERESULT OpenIniFile(const char* fileName, const platform::FileSystem& files);

}  // namespace kwinifile

#endif
