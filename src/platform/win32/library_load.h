/* SPDX-License-Identifier: MIT */
// What the DLL's load and unload notifications do. Kept apart from DllMain
// so that a test program linking the core statically can do the same.
#ifndef KWINIFILE_PLATFORM_WIN32_LIBRARY_LOAD_H
#define KWINIFILE_PLATFORM_WIN32_LIBRARY_LOAD_H

namespace kwinifile {
namespace platform {

// Creates the registry lock and takes the ANSI code page's lead bytes. The
// DLL's load notification calls it before any export can be called. The
// static library has no load notification: the lock and the lead bytes each
// make themselves on first use instead.
void AttachProcess();

// Deletes the registry lock. Runs before static destruction, after the last
// export has returned; the static library never runs it (the process's end
// takes the lock away).
void DetachProcess();

// The steps of the two above, each defined beside the state it sets up. The
// first two are done once per process: the first call does it, later and
// concurrent ones wait for it and then do nothing.
void CreateRegistryLock();
void CaptureAnsiLeadBytes();
void DeleteRegistryLock();

}  // namespace platform
}  // namespace kwinifile

#endif
