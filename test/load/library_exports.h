/* SPDX-License-Identifier: MIT */
// The five exports of a library loaded at run time, found by their plain
// names as programs in other languages find them.
#ifndef KWINIFILE_TEST_LOAD_LIBRARY_EXPORTS_H
#define KWINIFILE_TEST_LOAD_LIBRARY_EXPORTS_H

#include "kwinifile.h"
#include "os_services.h"

namespace kwinifile_test {

struct LibraryExports {
    explicit LibraryExports(LoadedLibrary& library)
        : open(reinterpret_cast<decltype(&KwIniFileOpen)>(library.Find("KwIniFileOpen"))),
          close(reinterpret_cast<decltype(&KwIniFileClose)>(library.Find("KwIniFileClose"))),
          getString(
              reinterpret_cast<decltype(&KwIniFileGetString)>(library.Find("KwIniFileGetString"))),
          getInt(reinterpret_cast<decltype(&KwIniFileGetInt)>(library.Find("KwIniFileGetInt"))),
          getIntWithDefault(reinterpret_cast<decltype(&KwIniFileGetIntWithDefault)>(
              library.Find("KwIniFileGetIntWithDefault"))) {}

    bool complete() const { return open && close && getString && getInt && getIntWithDefault; }

    decltype(&KwIniFileOpen) open;
    decltype(&KwIniFileClose) close;
    decltype(&KwIniFileGetString) getString;
    decltype(&KwIniFileGetInt) getInt;
    decltype(&KwIniFileGetIntWithDefault) getIntWithDefault;
};

}  // namespace kwinifile_test

#endif
