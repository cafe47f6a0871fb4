// SPDX-License-Identifier: MIT
// KwIniFileOpen and KwIniFileClose.
#include "cache/open_close.h"

#include "cache/load_ini_text.h"
#include "cache/registry.h"

#include <utility>

namespace kwinifile {

// The file is read without the lock, so two threads opening one new name at
// once both read it and add an entry each; the earlier entry serves every
// lookup until it is closed away, then the later one does.
tagKWINIFILERESULT OpenIniFile(const char* fileName, const platform::FileSystem& files) {
    if (TheRegistry().FindEntry(fileName, true)) return KWINIFILE_OK;
    IniText text = LoadIniText(fileName, files);
    if (!text) return KWINIFILE_FAILED;
    return TheRegistry().AddEntry(fileName, std::move(text)) ? KWINIFILE_OK : KWINIFILE_FAILED;
}

}  // namespace kwinifile

// An absent name is never open and names no file.
tagKWINIFILERESULT KWINIFILE_CALL KwIniFileOpen(const char* fileName) {
    if (fileName == nullptr) return KWINIFILE_FAILED;
    return kwinifile::OpenIniFile(fileName, kwinifile::platform::NativeFileSystem());
}

tagKWINIFILERESULT KWINIFILE_CALL KwIniFileClose(const char* fileName) {
    if (fileName == nullptr) return KWINIFILE_FAILED;
    return kwinifile::TheRegistry().ReleaseEntry(fileName) ? KWINIFILE_OK : KWINIFILE_FAILED;
}
