// SPDX-License-Identifier: MIT
#include "os_failures.h"

#include <windows.h>

namespace kwinifile_test {
namespace {

// FormatMessageA's text, as the same process's kwini gets it.
std::string SystemMessage(DWORD code) {
    char text[512];
    // No arguments are passed, so inserts such as %1 must stay as they stand in the message. A
    // failed call gives length 0 and so an empty string.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    // System messages usually end in a line break; "Text. \r\n" becomes "Text.".
    while (length > 0 &&
           (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' '))
        --length;
    return std::string(text, length);
}

}  // namespace

std::string MissingFileMessage() { return SystemMessage(ERROR_FILE_NOT_FOUND); }

std::string SharingViolationMessage() { return SystemMessage(ERROR_SHARING_VIOLATION); }

// Opening a file for writing creates no parent folders, so the missing ones make it fail.
std::string FailingOutputPath(const std::string& directory) {
    return directory + "\\no\\such\\folder\\out";
}

unsigned AnsiCodePage() { return GetACP(); }

}  // namespace kwinifile_test
