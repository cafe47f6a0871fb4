// SPDX-License-Identifier: MIT
// Fuzzes the lookup and the copy, and the lists, on a cached text under
// every kind of code page, against the reference lookup. Input: see
// fuzz_input.h.
#include "fuzz_input.h"
#include "query/copy_list.h"
#include "query/copy_value.h"
#include "query/list_names.h"
#include "query/locate_value.h"
#include "query_checks.h"
#include "reference_lookup.h"

#include <cstring>
#include <memory>

namespace {

using kwinifile_fuzz::FuzzInput;

// The one place this fuzzer meets the library's internals: a text framed as
// the loader frames a file, in a block of exactly its size so that the
// sanitizer sees a read past it, and the two steps every string query runs.
class CachedText {
public:
    explicit CachedText(const std::string& file) : bytes_(new char[file.size() + 5]) {
        std::memcpy(bytes_.get(), "\r\n", 2);
        std::memcpy(bytes_.get() + 2, file.data(), file.size());
        std::memcpy(bytes_.get() + 2 + file.size(), "\r\n", 3);
        searchLength_ = file.size() + 4;
    }

    tagKWINIFILERESULT Query(const FuzzInput& input, char* buffer, std::uint32_t size,
                             std::uint32_t* required) const {
        const auto& leadBytes = kwinifile_fuzz::LeadBytesOf(input);
        if (input.asked != kwinifile_fuzz::Asked::kValue) {
            kwinifile::ListCopy list(buffer, size);
            if (input.asked == kwinifile_fuzz::Asked::kSections) {
                kwinifile::ListSections(bytes_.get(), searchLength_, leadBytes, list);
            } else {
                const std::size_t header = kwinifile::LocateHeader(
                    bytes_.get(), searchLength_, input.section.c_str(), leadBytes);
                if (header == kwinifile::kNotFound) return KWINIFILE_FAILED;
                kwinifile::ListKeys(bytes_.get(), searchLength_, header, leadBytes, list);
            }
            return list.Finish(required);
        }
        const kwinifile::ValueLocation location =
            kwinifile::LocateValue(bytes_.get(), searchLength_, input.section.c_str(),
                                   input.key.c_str(), leadBytes);
        if (!location.found()) return KWINIFILE_FAILED;
        return kwinifile::CopyValue(bytes_.get() + location.value, buffer, size, required);
    }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t searchLength_;  // the offset of the frame's own NUL, as the loader keeps it
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzInput input = kwinifile_fuzz::DecodeFuzzInput(data, size);
    const CachedText text(input.file);
    const auto expected = kwinifile_fuzz::ReferenceAnswer(input);
    const auto check = input.asked == kwinifile_fuzz::Asked::kValue ? kwinifile_fuzz::CheckStringQuery
                                                                    : kwinifile_fuzz::CheckListQuery;
    const tagKWINIFILERESULT result = check(
        input, expected, [&](char* buffer, std::uint32_t bufferSize, std::uint32_t* required) {
            return text.Query(input, buffer, bufferSize, required);
        });
    kwinifile_fuzz::CountInput("lookup fuzzer", size, expected, result);
    return 0;
}
