/* SPDX-License-Identifier: MIT */
/* A client as Visual Studio builds it: compiled in MSVC mode without a C
 * runtime, linked against kwinifile.lib, so the import library alone must
 * bind each call to the DLL's plain export with the right calling
 * convention. Reads msvc_client.ini in the current folder; the exit code is
 * 0 when every answer is right, else the number of the first wrong one. */
#include "kwinifile.h"

__declspec(dllimport) void __stdcall ExitProcess(unsigned int exitCode);

static const char fileName[] = "msvc_client.ini";

static int SameText(const char* left, const char* right) {
    while (*left != '\0' && *left == *right) {
        ++left;
        ++right;
    }
    return *left == *right;
}

static unsigned int Check(void) {
    char title[32];
    uint32_t size = 0;
    int32_t port = 0;
    if (KwIniFileOpen(fileName) != KWINIFILE_OK) return 1;
    /* Under a wrong calling convention the stack is off after each call, and
     * the arguments of the next one arrive shifted. */
    if (KwIniFileGetString(fileName, "Display", "Title", 0, 0, &size) != KWINIFILE_OK ||
        size != sizeof "Example Viewer")
        return 2;
    if (KwIniFileGetString(fileName, "Display", "Title", title, sizeof title, 0) != KWINIFILE_OK ||
        !SameText(title, "Example Viewer"))
        return 3;
    if (KwIniFileGetInt(fileName, "Network", "Port", &port) != KWINIFILE_OK || port != 8443)
        return 4;
    if (KwIniFileGetIntWithDefault(fileName, "Network", "Retries", -7) != -7) return 5;
    if (KwIniFileClose(fileName) != KWINIFILE_OK) return 6;
    if (KwIniFileClose(fileName) != KWINIFILE_FAILED) return 7;
    return 0;
}

void start(void) { ExitProcess(Check()); }
