// SPDX-License-Identifier: MIT
// The DLL's load notification. Static construction (the empty registry) has
// run before it at attach; static destruction (releasing files still open)
// runs after it at detach.
#include "platform/win32/library_load.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) kwinifile::platform::AttachProcess();
    if (reason == DLL_PROCESS_DETACH) kwinifile::platform::DetachProcess();
    return TRUE;
}
