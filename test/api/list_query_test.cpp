// SPDX-License-Identifier: MIT
// KwIniFileGetString with an absent section or key: the lists of sections
// and keys under the INI rules, their buffer-size protocol, and every listed
// name held to the query that finds it.
#include "figures.h"
#include "kwinifile.h"
#include "lookup_cases.h"
#include "opened_ini.h"
#include "os_services.h"
#include "random_texts.h"
#include "reference_lookup.h"
#include "shift_jis_lead_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace kwinifile_test {
namespace {

using namespace std::string_literals;

constexpr char kUntouched = '#';
constexpr uint32_t kUntouchedSize = 0xDEADBEEF;

// A list as a client reads it: the size query, then a buffer of exactly
// that size, which must then hold the whole list. The key is given with a
// section list, which ignores it.
struct ListAnswer {
    tagKWINIFILERESULT result;
    std::string bytes;  // the whole buffer, when the list was read
};

ListAnswer GetList(const char* fileName, const char* section) {
    const char* key = section == nullptr ? "k" : nullptr;
    uint32_t required = kUntouchedSize;
    const tagKWINIFILERESULT sized =
        KwIniFileGetString(fileName, section, key, nullptr, 0, &required);
    if (sized != KWINIFILE_OK) return {sized, ""};
    std::string buffer(required, kUntouched);
    uint32_t again = kUntouchedSize;
    const tagKWINIFILERESULT result =
        KwIniFileGetString(fileName, section, key, &buffer[0], required, &again);
    EXPECT_EQ(again, kUntouchedSize) << "the required size is written only when it does not fit";
    return {result, buffer};
}

// The lead bytes of the process's code page: the tests run double-byte under
// code page 932 alone.
kwinifile::platform::LeadByteSet ProcessLeadBytes() {
    return AnsiCodePageIsDoubleByte() ? ShiftJisLeadBytes() : kwinifile::platform::LeadByteSet{};
}

TEST(ListQuery, ListsTheIniRulesUnderTheProcesssCodePage) {
    const bool doubleByte = AnsiCodePageIsDoubleByte();
    for (const ListCase& c : ListCases()) {
        OpenedIni ini(c.file);
        const ExpectedList& expected = c.Under(doubleByte);
        const ListAnswer answer = GetList(ini.name(), c.section);
        EXPECT_EQ(answer.result, expected.result) << c.what;
        if (expected.result == KWINIFILE_OK) EXPECT_EQ(answer.bytes, expected.Bytes()) << c.what;
    }
}

constexpr uint32_t kNoBuffer = 0xFFFFFFFF;  // marks a case without a buffer

TEST(ListQuery, FollowsTheBufferSizeProtocolWithWholeNamesOnly) {
    const std::string twoKeys = "[A]\r\nab=1\r\ncde=2\r\n";  // lists as ab NUL cde NUL NUL
    const std::string noKeys = "[A]\r\n";
    const struct {
        const char* what;
        const std::string& file;
        const char* section;  // nullptr for the section list
        uint32_t bufferSize;  // kNoBuffer: buffer absent
        bool withRequiredSize;
        tagKWINIFILERESULT result;
        std::string buffer;  // what the buffer holds; the rest is untouched
        uint32_t requiredSize;
    } cases[] = {
        {"exact fit", twoKeys, "A", 8, true, OK, "ab\0cde\0\0"s, kUntouchedSize},
        {"room to spare", twoKeys, "A", 12, true, OK, "ab\0cde\0\0"s, kUntouchedSize},
        {"one byte short keeps the whole names that fit", twoKeys, "A", 7, true, TOOSMALL,
         "ab\0\0"s, 8},
        {"too small without a size pointer", twoKeys, "A", 7, false, TOOSMALL, "ab\0\0"s,
         kUntouchedSize},
        {"room for the first name exactly", twoKeys, "A", 4, true, TOOSMALL, "ab\0\0"s, 8},
        {"room for no name", twoKeys, "A", 3, true, TOOSMALL, "\0"s, 8},
        {"size 1 holds the closing NUL alone", twoKeys, "A", 1, true, TOOSMALL, "\0"s, 8},
        {"size 0 writes nothing", twoKeys, "A", 0, true, TOOSMALL, "", 8},
        {"the size query", twoKeys, "A", kNoBuffer, true, OK, "", 8},
        {"neither buffer nor size pointer", twoKeys, "A", kNoBuffer, false, INVALIDARG, "",
         kUntouchedSize},
        {"sections, exact fit", twoKeys, nullptr, 3, true, OK, "A\0\0"s, kUntouchedSize},
        {"sections, one byte short", twoKeys, nullptr, 2, true, TOOSMALL, "\0"s, 3},
        {"an empty list fits size 1", noKeys, "A", 1, true, OK, "\0"s, kUntouchedSize},
        {"an empty list and size 0", noKeys, "A", 0, true, TOOSMALL, "", 1},
        {"the size query of an empty list", noKeys, "A", kNoBuffer, true, OK, "", 1},
        {"an empty list with neither output", noKeys, "A", kNoBuffer, false, INVALIDARG, "",
         kUntouchedSize},
    };
    for (const auto& c : cases) {
        OpenedIni ini(c.file);
        std::string buffer(16, kUntouched);
        uint32_t required = kUntouchedSize;
        const bool withBuffer = c.bufferSize != kNoBuffer;
        const tagKWINIFILERESULT result =
            KwIniFileGetString(ini.name(), c.section, c.section == nullptr ? "A" : nullptr,
                               withBuffer ? &buffer[0] : nullptr, withBuffer ? c.bufferSize : 0,
                               c.withRequiredSize ? &required : nullptr);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(buffer, c.buffer + std::string(16 - c.buffer.size(), kUntouched)) << c.what;
        EXPECT_EQ(required, c.requiredSize) << c.what;
    }
}

TEST(ListQuery, FailuresLeaveBothOutputsUntouched) {
    OpenedIni ini("[A]\r\nk=abc\r\n");
    const struct {
        const char* what;
        const char* file;
        const char* section;
        tagKWINIFILERESULT result;
    } cases[] = {
        {"sections of a name not open", "not-open.ini", nullptr, FAILED},
        {"keys of a name not open", "not-open.ini", "A", FAILED},
        {"keys of a missing section", ini.name(), "B", FAILED},
        {"keys of a section in another case", ini.name(), "a", FAILED},
        {"no file name", nullptr, nullptr, INVALIDARG},
    };
    for (const auto& c : cases) {
        for (const bool withOutputs : {true, false}) {
            char buffer[8] = "#######";
            uint32_t required = kUntouchedSize;
            EXPECT_EQ(KwIniFileGetString(c.file, c.section, nullptr, withOutputs ? buffer : nullptr,
                                         withOutputs ? 8 : 0, withOutputs ? &required : nullptr),
                      c.result)
                << c.what;
            EXPECT_STREQ(buffer, "#######") << c.what;
            EXPECT_EQ(required, kUntouchedSize) << c.what;
        }
    }
}

// More names than a list keeps track of without the heap, each twice, the
// second time after all the others.
TEST(ListQuery, ListsManyNamesOnceEach) {
    std::string file;
    std::string sections;
    std::string keys;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 1000; ++i) {
            const std::string name = "n" + std::to_string(i);
            file += "[" + name + "]\r\n";
            if (round == 0) sections += name + '\0';
        }
    }
    file += "[many]\r\n";
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 1000; ++i) {
            const std::string name = "key" + std::to_string(i * 7919 % 1000);
            file += name + "=" + std::to_string(round) + "\r\n";
            if (round == 0) keys += name + '\0';
        }
    }
    OpenedIni ini(file);
    EXPECT_EQ(GetList(ini.name(), nullptr).bytes, sections + "many" + '\0' + '\0');
    EXPECT_EQ(GetList(ini.name(), "many").bytes, keys + '\0');
}

// Lists of random texts under the process's code page against the
// reference, and every listed name asked for: each section gives its keys,
// each key its value.
TEST(ListQuery, EveryListedNameFindsWhatItWasListedFrom) {
    const std::vector<std::string> pieces = {"\r\n",
                                             "\r\n[s]",
                                             "\r\n[t]",
                                             "\r\nk=",
                                             "\r\nkk=",
                                             "\r\n[",
                                             "[",
                                             "]",
                                             "=",
                                             "k",
                                             "s",
                                             " ",
                                             "\r",
                                             "\n",
                                             "\x81",
                                             "\x82\xA0",
                                             "\x81\r",
                                             "\x95]",
                                             "\xEF\xBB\xBF",
                                             std::string(1, '\0')};
    const kwinifile::platform::LeadByteSet leadBytes = ProcessLeadBytes();
    std::mt19937 random(25);
    std::size_t names = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string file = RandomFile(round, random, pieces);
        OpenedIni ini(file);
        std::string sections;
        for (const ReferenceName& s : ReferenceSections(file, leadBytes)) sections += s.name + '\0';
        ASSERT_EQ(GetList(ini.name(), nullptr).bytes, sections + '\0') << "round " << round;
        for (const ReferenceName& s : ReferenceSections(file, leadBytes)) {
            const auto expected = ReferenceKeys(file, s.name, leadBytes);
            ASSERT_TRUE(expected.has_value());
            std::string keys;
            for (const ReferenceName& k : *expected) {
                keys += k.name + '\0';
                std::string value = *ReferenceValue(file, s.name, k.name, leadBytes);
                value = value.substr(0, value.find('\0'));
                while (!value.empty() && value.back() == ' ') value.pop_back();
                const StringAnswer answer = GetString(ini.name(), s.name.c_str(), k.name.c_str());
                ASSERT_EQ(answer.result, OK) << "round " << round;
                ASSERT_EQ(answer.value, value) << "round " << round;
                ++names;
            }
            ASSERT_EQ(GetList(ini.name(), s.name.c_str()).bytes, keys + '\0') << "round " << round;
        }
    }
    EXPECT_GT(names, 100u) << "the texts are too poor to show much";
}

// Lists of a name that the listing threads hold no reference to, while
// another thread opens it and closes its last reference again and again:
// each list is whole or KWINIFILE_FAILED with the buffer untouched. The
// text is long enough to be pinned alone, and its section's keys too many
// for the list's own stack, so the walk takes the heap meanwhile.
TEST(ListQuery, ListsRacingTheLastCloseAreWholeOrNothing) {
    ScratchDirectory dir;
    std::string keys;
    std::string bytes = "[S]\r\n";
    for (int i = 0; i < 400; ++i) {
        const std::string name = "key" + std::to_string(i);
        bytes += name + "=" + std::string(40, 'v') + "\r\n";
        keys += name + '\0';
    }
    keys += '\0';
    const std::string file = dir.Write("race.ini", bytes);
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::atomic<long> whole{0};
    // Until the listers have read some whole lists too, within a bound: on a
    // busy machine they may start only once the rounds are over.
    std::thread opener([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int round = 0;
             round < 2000 || (whole < 50 && std::chrono::steady_clock::now() < deadline); ++round) {
            if (KwIniFileOpen(file.c_str()) != KWINIFILE_OK) ++wrong;
            if (KwIniFileClose(file.c_str()) != KWINIFILE_OK) ++wrong;
        }
        done = true;
    });
    std::vector<std::thread> listers;
    for (int t = 0; t < 4; ++t) {
        listers.emplace_back([&, t] {
            std::string buffer(keys.size(), kUntouched);
            while (!done) {
                std::fill(buffer.begin(), buffer.end(), kUntouched);
                const tagKWINIFILERESULT result =
                    KwIniFileGetString(file.c_str(), t % 2 == 0 ? "S" : nullptr, nullptr,
                                       &buffer[0], static_cast<uint32_t>(buffer.size()), nullptr);
                const std::string expected = t % 2 == 0 ? keys : "S\0\0"s;
                if (result == KWINIFILE_OK) {
                    if (buffer.compare(0, expected.size(), expected) != 0) ++wrong;
                    ++whole;
                } else if (result != KWINIFILE_FAILED ||
                           buffer != std::string(buffer.size(), kUntouched)) {
                    ++wrong;
                }
            }
        });
    }
    opener.join();
    for (std::thread& lister : listers) lister.join();
    EXPECT_EQ(wrong.load(), 0);
    ReportFigures("lists racing the last close: " + std::to_string(whole.load()) +
                  " whole lists read");
}

}  // namespace
}  // namespace kwinifile_test
