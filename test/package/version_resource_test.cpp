// SPDX-License-Identifier: MIT
// The version resources of the DLL and of kwini.exe carry the header's
// version, so Explorer and installers see the version that clients compile
// against, and the authors the licence names.
#include "kwinifile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

// The query hands back a pointer into info, so nothing here needs freeing. A name the resource
// lacks gives "", which fails the caller's comparison instead of crashing the test.
std::string StringValue(const std::vector<char>& info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    // Only this one language and code page block is searched: "FileVersion" becomes
    // \StringFileInfo\040904E4\FileVersion, and a string stored under another block counts as
    // absent.
    const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
    if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0)
        return "";
    // Copies up to the first NUL, so the result no longer depends on info.
    return std::string(value);
}

struct Binary {
    const char* path;
    DWORD file_type;
    const char* description;
    const char* file_name;
};

// The DLL and kwini.exe, each telling the header's version and who made it.
TEST(VersionResource, TellsTheHeadersVersionAndItsAuthors) {
    const Binary binaries[] = {
        {KWINIFILE_LIBRARY_PATH, VFT_DLL, "kwinifile read-only INI file library", "kwinifile.dll"},
        {KWINI_PATH, VFT_APP, "kwini, how the kwinifile library reads an INI file", "kwini.exe"},
    };
    // The ASSERTs leave the whole test, so a fatal failure on the DLL means kwini.exe is not
    // looked at; the trace tells which binary failed.
    for (const Binary& binary : binaries) {
        SCOPED_TRACE(binary.path);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(binary.path, &ignored);
        ASSERT_NE(size, 0u);
        std::vector<char> info(size);
        ASSERT_TRUE(GetFileVersionInfoA(binary.path, 0, size, info.data()));

        // Points into info, which must stay alive and unchanged while fixed is read.
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
        // MAKELONG takes the low word first, hence minor before major: version 1.2 gives
        // 0x00010002.
        EXPECT_EQ(fixed->dwFileVersionMS,
                  static_cast<DWORD>(MAKELONG(KWINIFILE_VERSION_MINOR, KWINIFILE_VERSION_MAJOR)));
        // The patch number sits in the high word: patch 3 gives 0x00030000.
        EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, KWINIFILE_VERSION_PATCH)));
        EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
        EXPECT_EQ(fixed->dwFileType, binary.file_type);

        EXPECT_EQ(StringValue(info, "FileVersion"), KWINIFILE_VERSION_STRING);
        EXPECT_EQ(StringValue(info, "ProductVersion"), KWINIFILE_VERSION_STRING);
        EXPECT_EQ(StringValue(info, "ProductName"), "kwinifile");
        EXPECT_EQ(StringValue(info, "FileDescription"), binary.description);
        EXPECT_EQ(StringValue(info, "OriginalFilename"), binary.file_name);
        EXPECT_EQ(StringValue(info, "CompanyName"), "the kwinifile authors");
        const std::string copyright = StringValue(info, "LegalCopyright");
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(copyright.rfind("Copyright (c) ", 0), 0u) << copyright;
        EXPECT_NE(copyright.find(" the kwinifile authors"), std::string::npos) << copyright;
    }
}

}  // namespace
