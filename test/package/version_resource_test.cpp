// SPDX-License-Identifier: MIT
// The DLL's version resource carries the header's version, so Explorer and
// installers see the version that clients compile against.
#include "kwinifile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::string StringValue(const std::vector<char>& info, const char* name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string path = std::string("\\StringFileInfo\\040904E4\\") + name;
    if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0)
        return "";
    return std::string(value);
}

TEST(VersionResource, TellsTheHeadersVersion) {
    const char* dll = KWINIFILE_LIBRARY_PATH;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(dll, &ignored);
    ASSERT_NE(size, 0u) << dll;
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoA(dll, 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(KWINIFILE_VERSION_MINOR,
                                                                   KWINIFILE_VERSION_MAJOR)));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, KWINIFILE_VERSION_PATCH)));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));

    EXPECT_EQ(StringValue(info, "FileVersion"), KWINIFILE_VERSION_STRING);
    EXPECT_EQ(StringValue(info, "ProductVersion"), KWINIFILE_VERSION_STRING);
    EXPECT_EQ(StringValue(info, "ProductName"), "kwinifile");
    EXPECT_EQ(StringValue(info, "FileDescription"), "kwinifile read-only INI file library");
    EXPECT_EQ(StringValue(info, "OriginalFilename"), "kwinifile.dll");
}

}  // namespace
