// KwIniFileOpen and KwIniFileClose.
#include "kwinifile.h"

#include "cache/load_ini_text.h"
#include "cache/registry.h"

#include <utility>

using kwinifile::IniText;
using kwinifile::TheRegistry;

// The file is read without the lock, so two threads opening one new name at
// once both read it and add an entry each; the earlier entry serves every
// lookup until it is closed away, then the later one does.
tagKWINIFILERESULT KWINIFILE_CALL KwIniFileOpen(const char* fileName) {
    if (TheRegistry().FindEntry(fileName, true)) return KWINIFILE_OK;
    IniText text = kwinifile::LoadIniText(fileName, kwinifile::platform::NativeFileSystem());
    if (!text) return KWINIFILE_FAILED;
    return TheRegistry().AddEntry(fileName, std::move(text)) ? KWINIFILE_OK : KWINIFILE_FAILED;
}

tagKWINIFILERESULT KWINIFILE_CALL KwIniFileClose(const char* fileName) {
    return TheRegistry().ReleaseEntry(fileName) ? KWINIFILE_OK : KWINIFILE_FAILED;
}
