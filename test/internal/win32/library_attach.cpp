// SPDX-License-Identifier: MIT
// The internal tests link the library's pieces without its DllMain, so they
// do what its load and unload notifications would.
#include "platform/win32/library_load.h"

namespace {
struct LibraryAttach {
    LibraryAttach() { kwinifile::platform::AttachProcess(); }
    ~LibraryAttach() { kwinifile::platform::DetachProcess(); }
} libraryAttach;
}  // namespace
