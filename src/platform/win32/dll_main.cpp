// SPDX-License-Identifier: MIT
// The DLL's load notification. Static construction (the empty registry) has
// run before it at attach; static destruction (releasing files still open)
// runs after it at detach.
#include "platform/win32/library_load.h"

#include <windows.h>

// The C++ runtime linked into the DLL sets aside an emergency arena for
// exceptions thrown when memory runs out and frees it only when asked to;
// unasked, every load and unload would lose it (73 KB in the 64-bit DLL).
namespace __gnu_cxx {
void __freeres() noexcept;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) kwinifile::platform::AttachProcess();
    if (reason == DLL_PROCESS_DETACH) {
        kwinifile::platform::DetachProcess();
        __gnu_cxx::__freeres();
    }
    return TRUE;
}
