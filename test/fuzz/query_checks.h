/* SPDX-License-Identifier: MIT */
// The promises every query keeps, checked against the reference answer; a
// broken promise is reported and aborts the run, so the fuzzer keeps the
// input that broke it.
#ifndef KWINIFILE_TEST_FUZZ_QUERY_CHECKS_H
#define KWINIFILE_TEST_FUZZ_QUERY_CHECKS_H

#include "fuzz_input.h"
#include "kwinifile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kwinifile_fuzz {

// A string query of the input's section and key, with the outputs given.
using StringQuery =
    std::function<tagKWINIFILERESULT(char* buffer, std::uint32_t size, std::uint32_t* required)>;

// Runs query with the input's buffer (allocated at exactly its size, so the
// sanitizer sees a byte written past it) and required-size pointer, and
// checks the result and every byte of both outputs against expected, the
// untrimmed value or nothing. Returns the result.
tagKWINIFILERESULT CheckStringQuery(const FuzzInput& input,
                                    const std::optional<std::string>& expected,
                                    const StringQuery& query);

// The same for a list, expected its bytes (each name and a NUL, then a NUL)
// or nothing: a buffer too small holds the whole names that fit and the
// closing NUL, and nothing after.
tagKWINIFILERESULT CheckListQuery(const FuzzInput& input,
                                  const std::optional<std::string>& expected,
                                  const StringQuery& query);

// Checks KwIniFileGetInt's and KwIniFileGetIntWithDefault's answers for a
// key whose untrimmed value is expected, or that is not found.
void CheckIntQueries(const std::optional<std::string>& expected, tagKWINIFILERESULT result,
                     std::int32_t number, std::int32_t withDefault, std::int32_t defaultValue);

// Counts what the inputs reached, the longest input's size among it, and
// prints it when the fuzzer exits.
void CountInput(const char* fuzzer, std::size_t inputSize,
                const std::optional<std::string>& expected, tagKWINIFILERESULT result);

}  // namespace kwinifile_fuzz

#endif
