// SPDX-License-Identifier: MIT
// Fuzzes the five exports on a real file, against the reference lookup:
// open, the string query (a value or a list) with the input's outputs, both
// integer queries, and the closes that leave the name closed. Input: see
// fuzz_input.h; the code page is the process's (single-byte on Linux),
// whatever the input says.
#include "fuzz_input.h"
#include "kwinifile.h"
#include "query_checks.h"
#include "reference_lookup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using kwinifile_fuzz::FuzzInput;

// One scratch file per fuzzing process, rewritten for each input.
class ScratchFile {
public:
    ScratchFile()
        : path_((std::filesystem::temp_directory_path() /
                 ("kwinifile-fuzz-" + std::to_string(::getpid()) + ".ini"))
                    .string()) {}
    ~ScratchFile() { std::remove(path_.c_str()); }

    const char* Write(const std::string& bytes) const {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
            std::fclose(file) != 0) {
            std::perror(path_.c_str());
            std::abort();
        }
        return path_.c_str();
    }

private:
    std::string path_;
};

void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile scratch;
    FuzzInput input = kwinifile_fuzz::DecodeFuzzInput(data, size);
    input.codePage = 0;
    const char* name = scratch.Write(input.file);
    const char* section = input.section.c_str();
    const char* key = input.key.c_str();
    const auto expected = kwinifile_fuzz::ReferenceAnswer(input);
    const auto value = kwinifile_test::ReferenceValue(input.file, input.section, input.key,
                                                      kwinifile_fuzz::LeadBytesOf(input));

    Require(KwIniFileOpen(name) == KWINIFILE_OK, "a regular file opens");
    const auto check = input.asked == kwinifile_fuzz::Asked::kValue ? kwinifile_fuzz::CheckStringQuery
                                                                    : kwinifile_fuzz::CheckListQuery;
    const char* asked = kwinifile_fuzz::SectionAsked(input);
    const char* askedKey = kwinifile_fuzz::KeyAsked(input);
    const tagKWINIFILERESULT result = check(
        input, expected, [&](char* buffer, std::uint32_t bufferSize, std::uint32_t* required) {
            return KwIniFileGetString(name, asked, askedKey, buffer, bufferSize, required);
        });
    const std::int32_t untouched = 0x5A5A5A5A;
    std::int32_t number = untouched;
    const tagKWINIFILERESULT intResult = KwIniFileGetInt(name, section, key, &number);
    Require(intResult == KWINIFILE_OK || number == untouched, "the integer written only on success");
    kwinifile_fuzz::CheckIntQueries(value, intResult, number,
                                    KwIniFileGetIntWithDefault(name, section, key, -77), -77);
    Require(KwIniFileClose(name) == KWINIFILE_OK, "the open is closed");
    Require(KwIniFileClose(name) == KWINIFILE_FAILED, "and the name is closed with it");
    kwinifile_fuzz::CountInput("api fuzzer", size, expected, result);
    return 0;
}
