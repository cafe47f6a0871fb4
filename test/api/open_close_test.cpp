// SPDX-License-Identifier: MIT
// Opening, sharing and closing files by name.
#include "deadline_thread.h"
#include "kwinifile.h"
#include "opened_ini.h"
#include "os_services.h"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace kwinifile_test {
namespace {

// Follows what the library holds for a file name by using the value of k in section S as a marker
// for the content that was read. A test writes one marker, opens the file, then changes the disk,
// the directory or the spelling of the name and looks at which marker a lookup returns. The calls
// take a name and no handle, so open entries are shared by the process and a test that passes
// balances its successful opens with closes. Cases tied to a platform or file system ask first and
// skip where they do not apply.
const char kOneValue[] = "[S]\r\nk=one\r\n";
const char kOtherValue[] = "[S]\r\nk=two\r\n";

// A failed lookup gives "" here, the same as an empty value, so use IsOpen to tell whether the
// name is open.
std::string ValueOf(const std::string& name) { return GetString(name.c_str(), "S", "k").value; }

// Openness is inferred from a lookup of k in S, so this works just for files that hold that key.
// An open file without it fails the same way and would count as closed.
bool IsOpen(const std::string& name) {
    return GetString(name.c_str(), "S", "k").result != KWINIFILE_FAILED;
}

std::string UpperCase(std::string text) {
    // The parameter is unsigned char because std::toupper is undefined for negative values other
    // than EOF, which bytes above 0x7F become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Restores the current directory when a test that changed it ends.
class CurrentDirectoryGuard {
public:
    // Saves the directory at construction, so the guard must exist before the test changes it.
    CurrentDirectoryGuard() : saved_(std::filesystem::current_path()) {}
    ~CurrentDirectoryGuard() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

TEST(OpenClose, EachOpenIsMatchedByOneClose) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", kOneValue);
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    // The count goes 1, 2, 1, 0 over these calls. A close at 0 fails and does not go below it.
    EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
    EXPECT_EQ(ValueOf(file), "one") << "the first close only lowers the count";
    EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
    EXPECT_FALSE(IsOpen(file));
    EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_FAILED);
}

TEST(OpenClose, NamesDifferingInCaseShareOneEntryWhereNamesIgnoreCase) {
    if (!FileNamesIgnoreCase()) GTEST_SKIP() << "names differing in case are two files here";
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", kOneValue);
    // The directories in the path change case too, so the match has to cover the whole name and
    // not just "a.ini".
    const std::string upper = UpperCase(file);
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    // The upper-case name need not exist on disk: it is never looked at.
    ASSERT_EQ(KwIniFileOpen(upper.c_str()), KWINIFILE_OK);
    EXPECT_EQ(ValueOf(upper), "one");
    // Both closes use the second spelling and take the shared count from 2 to 0. The first
    // spelling then finds nothing left to close.
    EXPECT_EQ(KwIniFileClose(upper.c_str()), KWINIFILE_OK);
    EXPECT_EQ(KwIniFileClose(upper.c_str()), KWINIFILE_OK);
    EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_FAILED);
}

// With A.ini open, opening the other file a.ini reads that file, and each
// name answers with its own values until it is closed.
TEST(OpenClose, NamesDifferingInCaseAreTwoFilesWhereTheFileSystemSaysSo) {
    if (FileNamesIgnoreCase()) GTEST_SKIP() << "names differing in case are one file here";
    ScratchDirectory dir;
    const std::string upper = dir.Write("A.ini", kOneValue);
    const std::string lower = dir.Write("a.ini", kOtherValue);
    ASSERT_EQ(KwIniFileOpen(upper.c_str()), KWINIFILE_OK);
    ASSERT_EQ(KwIniFileOpen(lower.c_str()), KWINIFILE_OK);
    EXPECT_EQ(ValueOf(upper), "one");
    EXPECT_EQ(ValueOf(lower), "two");
    // Closing one name must leave the other entry and its value alone, which the lookups between
    // the closes show.
    EXPECT_EQ(KwIniFileClose(upper.c_str()), KWINIFILE_OK);
    EXPECT_FALSE(IsOpen(upper));
    EXPECT_EQ(ValueOf(lower), "two");
    EXPECT_EQ(KwIniFileClose(upper.c_str()), KWINIFILE_FAILED) << "a.ini is no spelling of A.ini";
    EXPECT_EQ(KwIniFileClose(lower.c_str()), KWINIFILE_OK);
    EXPECT_FALSE(IsOpen(lower));
}

TEST(OpenClose, DiskIsNotLookedAtWhileTheNameIsOpen) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", kOneValue);
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    // The new content never reaches the entry: the next open raises the count to 2 and the value
    // stays "one".
    dir.Write("a.ini", kOtherValue);
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    EXPECT_EQ(ValueOf(file), "one");
    // Even with the file gone, a third open succeeds because the name is matched before the disk
    // is tried.
    RemoveFile(file);
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    EXPECT_EQ(ValueOf(file), "one");
    // Three opens need three closes. The last one drops the held content, so the next open needs
    // the file and fails.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
    EXPECT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_FAILED) << "closed away, so read anew";
}

TEST(OpenClose, ReopenAfterTheLastCloseReadsTheFileAnew) {
    ScratchDirectory dir;
    const std::string file = dir.Write("a.ini", kOneValue);
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    // Written while the entry still holds "one", so reading "two" later proves that the close
    // discarded the old content.
    dir.Write("a.ini", kOtherValue);
    ASSERT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    EXPECT_EQ(ValueOf(file), "two");
    EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
}

TEST(OpenClose, TwoSpellingsOfOnePathAreTwoEntries) {
    ScratchDirectory dir;
    // Declared after the scratch directory and so destroyed before it: the process has left that
    // directory when its destructor runs.
    CurrentDirectoryGuard restore;
    const std::string absolute = dir.Write("a.ini", kOneValue);
    std::filesystem::current_path(dir.path());
    ASSERT_EQ(KwIniFileOpen(absolute.c_str()), KWINIFILE_OK);
    // Rewriting the file between the opens makes the entries distinguishable. The absolute name
    // keeps "one" and the relative name, a new entry, reads "two".
    dir.Write("a.ini", kOtherValue);
    ASSERT_EQ(KwIniFileOpen("a.ini"), KWINIFILE_OK);
    EXPECT_EQ(ValueOf(absolute), "one");
    EXPECT_EQ(ValueOf("a.ini"), "two");
    EXPECT_EQ(KwIniFileClose(absolute.c_str()), KWINIFILE_OK);
    EXPECT_FALSE(IsOpen(absolute));
    EXPECT_EQ(ValueOf("a.ini"), "two");
    EXPECT_EQ(KwIniFileClose("a.ini"), KWINIFILE_OK);
}

TEST(OpenClose, RelativeNameIsResolvedAtTheFirstOpenOnly) {
    ScratchDirectory first;
    ScratchDirectory second;
    first.Write("r.ini", kOneValue);
    second.Write("r.ini", kOtherValue);
    CurrentDirectoryGuard restore;
    std::filesystem::current_path(first.path());
    ASSERT_EQ(KwIniFileOpen("r.ini"), KWINIFILE_OK);
    // The name now leads to the file holding "two", but the open entry matches by its text
    // "r.ini", so this open adds to the count and reads nothing.
    std::filesystem::current_path(second.path());
    ASSERT_EQ(KwIniFileOpen("r.ini"), KWINIFILE_OK);
    EXPECT_EQ(ValueOf("r.ini"), "one");
    EXPECT_EQ(KwIniFileClose("r.ini"), KWINIFILE_OK);
    EXPECT_EQ(KwIniFileClose("r.ini"), KWINIFILE_OK);
}

TEST(OpenClose, EmptyFileOpensAndFindsNothing) {
    ScratchDirectory dir;
    const std::string file = dir.Write("empty.ini", "");
    ASSERT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_OK);
    // Empty names are legal and match a "[]" header and a line starting with "=", so this fails
    // because the file has neither, not because of the arguments.
    EXPECT_EQ(GetString(file.c_str(), "", "").result, KWINIFILE_FAILED);
    int32_t value = 5;
    EXPECT_EQ(KwIniFileGetInt(file.c_str(), "S", "k", &value), KWINIFILE_FAILED);
    EXPECT_EQ(KwIniFileGetIntWithDefault(file.c_str(), "S", "k", -3), -3);
    EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
}

// Each of these fails to open, registers nothing, and so cannot be closed.
TEST(OpenClose, FailedOpensLeaveNothingOpen) {
    ScratchDirectory dir;
    std::filesystem::create_directory(dir.PathOf("folder.ini"));
    const std::string cases[] = {
        dir.PathOf("missing.ini"),
        dir.PathOf("folder.ini"),
        dir.PathOf("missing-folder/a.ini"),
    };
    for (const std::string& name : cases) {
        EXPECT_EQ(KwIniFileOpen(name.c_str()), KWINIFILE_FAILED) << name;
        EXPECT_EQ(KwIniFileClose(name.c_str()), KWINIFILE_FAILED) << name;
    }
}

// Without a writer, opening a FIFO for reading would wait forever.
TEST(OpenClose, FifoIsRefusedWithoutWaiting) {
    ScratchDirectory dir;
    const std::string fifo = dir.PathOf("pipe.ini");
    if (!MakeFifo(fifo)) GTEST_SKIP() << "no FIFOs in this file system";
    // Starts as OK so that the check fails if the thread never stores a result.
    tagKWINIFILERESULT opened = KWINIFILE_OK;
    // The thread writes opened through a reference, so it may be read only after Join.
    DeadlineThread([&] { opened = KwIniFileOpen(fifo.c_str()); }).Join("opening a FIFO");
    EXPECT_EQ(opened, KWINIFILE_FAILED);
}

TEST(OpenClose, CloseOfANameNeverOpenedFails) {
    EXPECT_EQ(KwIniFileClose("never-opened.ini"), KWINIFILE_FAILED);
}

// The size must leave room for the frame in 32 bits; a larger file is never
// read, and in particular never read as its low 32 bits.
TEST(OpenClose, FilesTooLargeToHoldAreRefused) {
    ScratchDirectory dir;
    // The first size is 2^32 - 5, which fits in 32 bits but leaves room for just 4 more bytes. The
    // last is 2^32 + 3: cut to 32 bits it would pass as a 3-byte file.
    const std::uint64_t sizes[] = {0xFFFFFFFBull, 0xFFFFFFFFull, 0x100000003ull};
    for (const std::uint64_t size : sizes) {
        const std::string file = dir.PathOf("large-" + std::to_string(size) + ".ini");
        if (!MakeSparseFile(file, size)) GTEST_SKIP() << "no sparse files here";
        EXPECT_EQ(KwIniFileOpen(file.c_str()), KWINIFILE_FAILED) << size;
        EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_FAILED) << size;
        // Removed in each round, so that one huge file at a time exists.
        RemoveFile(file);
    }
}

TEST(OpenClose, OtherOpenersSharingRulesDecide) {
    if (!FilesHaveSharingModes()) GTEST_SKIP() << "no sharing modes on this platform";
    struct Case {
        HoldKind hold;
        tagKWINIFILERESULT result;
    };
    const Case cases[] = {
        {HoldKind::ReadWithoutSharing, KWINIFILE_FAILED},
        {HoldKind::WriteSharingRead, KWINIFILE_OK},
        {HoldKind::DeleteAccess, KWINIFILE_FAILED},
    };
    ScratchDirectory dir;
    const std::string file = dir.Write("held.ini", kOneValue);
    for (const Case& c : cases) {
        const auto hold = HoldFile(file, c.hold);
        // Without a hold the open would meet no competing handle and the case would prove nothing.
        ASSERT_NE(hold, nullptr) << static_cast<int>(c.hold);
        EXPECT_EQ(KwIniFileOpen(file.c_str()), c.result) << static_cast<int>(c.hold);
        // A refused open leaves no entry, so just the successful case has something to read and
        // close.
        if (c.result == KWINIFILE_OK) {
            EXPECT_EQ(ValueOf(file), "one");
            EXPECT_EQ(KwIniFileClose(file.c_str()), KWINIFILE_OK);
        }
    }
}

}  // namespace
}  // namespace kwinifile_test
