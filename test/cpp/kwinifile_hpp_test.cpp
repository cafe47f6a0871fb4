// SPDX-License-Identifier: MIT
// The C++ wrapper: one open reference per live object, values of any length
// through the size query, numbers with and without a default, and the
// lists of sections and keys.
#include "kwinifile.hpp"
#include "scratch_files.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>
#include <utility>

namespace kwinifile_test {
namespace {

static_assert(!std::is_copy_constructible<kwinifile::file>::value, "a handle is not copied");
static_assert(std::is_nothrow_move_constructible<kwinifile::file>::value &&
                  std::is_nothrow_move_assignable<kwinifile::file>::value,
              "a handle moves without throwing");

class CppWrapper : public ::testing::Test {
protected:
    // True when the library holds name open: a close succeeds (it is undone).
    static bool IsOpen(const std::string& name) {
        if (KwIniFileClose(name.c_str()) != KWINIFILE_OK) return false;
        EXPECT_EQ(KwIniFileOpen(name.c_str()), KWINIFILE_OK);
        return true;
    }

    ScratchDirectory directory_;
    const std::string path_ = directory_.Write(
        "test.ini", "[A]\r\nk=value  \r\nn= -12x\r\nlong=" + std::string(5000, 'x') +
                        "\r\nhuge=" + std::string(40, '9') + "\r\n");
};

TEST_F(CppWrapper, OpensInTheConstructorAndClosesInTheDestructor) {
    {
        const kwinifile::file file(path_);
        EXPECT_EQ(file.name(), path_);
        EXPECT_TRUE(IsOpen(path_));
    }
    EXPECT_FALSE(IsOpen(path_));
}

TEST_F(CppWrapper, AFileThatDoesNotOpenThrowsOrGivesNothing) {
    const std::string absent = directory_.PathOf("absent.ini");
    try {
        kwinifile::file file(absent);
        FAIL() << "no exception";
    } catch (const kwinifile::error& e) {
        EXPECT_EQ(e.result(), KWINIFILE_FAILED);
        EXPECT_EQ(std::string(e.what()), "kwinifile: cannot open " + absent);
    }
    EXPECT_FALSE(kwinifile::file::open(absent).has_value());
    EXPECT_FALSE(IsOpen(absent));
}

TEST_F(CppWrapper, AMoveHandsOverTheOneReference) {
    std::optional<kwinifile::file> opened = kwinifile::file::open(path_);
    ASSERT_TRUE(opened.has_value());
    kwinifile::file moved(std::move(*opened));
    opened.reset();  // the moved-from object closes nothing
    EXPECT_TRUE(IsOpen(path_));
    EXPECT_FALSE(opened.has_value());

    kwinifile::file other(path_);  // a second reference
    other = std::move(moved);      // drops the second, takes the first
    EXPECT_EQ(other.get("A", "k"), "value");
    EXPECT_FALSE(moved.get("A", "k").has_value());
    EXPECT_EQ(moved.get_int("A", "n", 7), 7);
    {
        const kwinifile::file last = std::move(other);
    }
    EXPECT_FALSE(IsOpen(path_));
}

TEST_F(CppWrapper, GetsStringsAndNumbersAsTheLibraryGivesThem) {
    const kwinifile::file file(path_);
    EXPECT_EQ(file.get("A", "k"), "value");
    EXPECT_EQ(file.get("A", "long"), std::string(5000, 'x'));
    EXPECT_FALSE(file.get("A", "nope").has_value());
    EXPECT_FALSE(file.get("B", "k").has_value());

    EXPECT_EQ(file.get_int("A", "n"), -12);
    EXPECT_EQ(file.get_int("A", "k"), 0);  // no digits: 0, found
    EXPECT_FALSE(file.get_int("A", "huge").has_value());  // 32 bytes or more
    EXPECT_FALSE(file.get_int("A", "nope").has_value());
    EXPECT_EQ(file.get_int("A", "n", 5), -12);
    EXPECT_EQ(file.get_int("A", "huge", 5), 5);
    EXPECT_EQ(file.get_int("A", "nope", 5), 5);
}

// The lists split into names as the library gives them: each once, blanks
// and high bytes kept, of any length; a missing section is no list, an
// empty one an empty list, and a moved-from object lists nothing.
TEST_F(CppWrapper, ListsSectionsAndKeysAsTheLibraryGivesThem) {
    const std::string many = [] {
        std::string names;
        for (int i = 0; i < 300; ++i) names += "key" + std::to_string(i) + "=" + "\r\n";
        return names;
    }();
    const std::string path = directory_.Write(
        "lists.ini", "[A]\r\nk=1\r\nk=2\r\nWidth =3\r\n\xE9t\xE9=4\r\n[Empty]\r\n[A]\r\nz=1\r\n"
                     "[Many]\r\n" + many);
    kwinifile::file file(path);
    EXPECT_EQ(file.sections(), (std::vector<std::string>{"A", "Empty", "Many"}));
    EXPECT_EQ(file.keys("A"), (std::vector<std::string>{"k", "Width ", "\xE9t\xE9"}));
    EXPECT_EQ(file.keys("Empty"), std::vector<std::string>());
    EXPECT_FALSE(file.keys("a").has_value());
    const std::optional<std::vector<std::string>> keys = file.keys("Many");
    ASSERT_TRUE(keys.has_value());
    ASSERT_EQ(keys->size(), 300u);
    EXPECT_EQ(keys->back(), "key299");

    const kwinifile::file moved = std::move(file);
    EXPECT_TRUE(file.sections().empty());
    EXPECT_FALSE(file.keys("A").has_value());
    EXPECT_EQ(moved.sections().size(), 3u);
}

}  // namespace
}  // namespace kwinifile_test
