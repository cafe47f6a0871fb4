// SPDX-License-Identifier: MIT
// A client that loads the library at run time and finds the exports by
// their plain names, as programs in other languages do. Unloading with files
// still open must release them (run under a leak checker to see it).
#include "library_exports.h"
#include "os_services.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <string>

namespace kwinifile_test {
namespace {

TEST(LoadUnload, ExportsAreFoundByPlainName) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\ntext=hello\r\nnumber=-12\r\n");
    const auto library = LoadKwIniFileLibrary();
    ASSERT_NE(library, nullptr);
    const LibraryExports kw(*library);
    ASSERT_TRUE(kw.complete());

    ASSERT_EQ(kw.open(file.c_str()), KWINIFILE_OK);
    ASSERT_EQ(kw.open(file.c_str()), KWINIFILE_OK);
    uint32_t required = 0;
    EXPECT_EQ(kw.getString(file.c_str(), "S", "text", nullptr, 0, &required), KWINIFILE_OK);
    EXPECT_EQ(required, 6u);
    char buffer[6];
    EXPECT_EQ(kw.getString(file.c_str(), "S", "text", buffer, sizeof buffer, nullptr),
              KWINIFILE_OK);
    EXPECT_STREQ(buffer, "hello");
    int32_t number = 0;
    EXPECT_EQ(kw.getInt(file.c_str(), "S", "number", &number), KWINIFILE_OK);
    EXPECT_EQ(number, -12);
    EXPECT_EQ(kw.getIntWithDefault(file.c_str(), "S", "none", 9), 9);
    EXPECT_EQ(kw.close(file.c_str()), KWINIFILE_OK);
    EXPECT_EQ(kw.close(file.c_str()), KWINIFILE_OK);
    EXPECT_EQ(kw.close(file.c_str()), KWINIFILE_FAILED);
}

TEST(LoadUnload, UnloadReleasesFilesStillOpen) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", "[S]\r\nk=" + std::string(5000, 'v') + "\r\n");
    for (int load = 0; load < 3; ++load) {
        const auto library = LoadKwIniFileLibrary();
        ASSERT_NE(library, nullptr);
        const LibraryExports kw(*library);
        ASSERT_TRUE(kw.complete());
        EXPECT_EQ(kw.close(file.c_str()), KWINIFILE_FAILED) << "a new load starts empty";
        ASSERT_EQ(kw.open(file.c_str()), KWINIFILE_OK);
        ASSERT_EQ(kw.open(file.c_str()), KWINIFILE_OK) << "a second reference";
    }
}

}  // namespace
}  // namespace kwinifile_test
