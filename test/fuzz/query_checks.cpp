// SPDX-License-Identifier: MIT
#include "query_checks.h"

#include "reference_lookup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace kwinifile_fuzz {
namespace {

// Runs a query on outputs prefilled with a marker, then compares the result code, the buffer and
// the required size with the reference answer. QueryRun prepares the outputs and makes the call;
// the string and list checks then tell apart nothing found, an answer that fits, a buffer too
// small and no buffer at all. Integer answers are checked from values the caller already has. The
// totals gathered per input live in one static object that prints them at exit.
constexpr char kUntouched = '\xA5';
constexpr std::uint32_t kUntouchedSize = 0xA5A5A5A5;

void Require(bool promise, const char* what) {
    if (promise) return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

bool AllUntouched(const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] != kUntouched) return false;
    }
    return true;
}

// For a value that is empty or all spaces the search gives npos, and npos + 1 wraps to 0, so the
// result is empty. Only spaces go; a trailing tab stays.
std::string Trimmed(const std::string& value) {
    return value.substr(0, value.find_last_not_of(' ') + 1);
}

// A query run with the input's outputs: the buffer allocated at exactly its
// size, so the sanitizer sees a byte written past it, and filled with
// kUntouched, and the required size given or not.
struct QueryRun {
    // Must stay declared before buffer, whose initializer reads it: members are initialized in
    // declaration order.
    std::uint32_t size;
    std::unique_ptr<char[]> buffer;
    std::uint32_t required = kUntouchedSize;
    tagKWINIFILERESULT result;

    QueryRun(const FuzzInput& input, const StringQuery& query)
        : size(input.withBuffer ? input.bufferSize : 0),
          buffer(input.withBuffer ? new char[size] : nullptr) {
        if (size > 0) std::memset(buffer.get(), kUntouched, size);
        // Passes the input's own size, not the member: without a buffer the query gets null with a
        // size that may be nonzero, while the member stays 0 so that the checks read nothing
        // through null.
        result = query(buffer.get(), input.bufferSize, input.withRequiredSize ? &required : nullptr);
    }

    // Checks the answer for what the reference does not find.
    tagKWINIFILERESULT NothingFound() const {
        Require(result == KWINIFILE_FAILED, "what the reference does not find is not found");
        Require(AllUntouched(buffer.get(), size), "no byte written when nothing is found");
        Require(required == kUntouchedSize, "no size written when nothing is found");
        return result;
    }
};

}  // namespace

tagKWINIFILERESULT CheckStringQuery(const FuzzInput& input,
                                    const std::optional<std::string>& expected,
                                    const StringQuery& query) {
    const QueryRun run(input, query);
    if (!expected) return run.NothingFound();
    const std::uint32_t size = run.size;
    const char* const buffer = run.buffer.get();
    const std::uint32_t required = run.required;
    const tagKWINIFILERESULT result = run.result;
    const std::size_t length = expected->size();
    // The untrimmed length decides: "ab  " needs 5 bytes although its copy takes 3, so a size of 4
    // is too small. Without a buffer size is 0 and this branch is never taken.
    if (length + 1 <= size) {
        const std::string trimmed = Trimmed(*expected);
        Require(result == KWINIFILE_OK, "a value that fits is copied");
        Require(std::memcmp(buffer, trimmed.c_str(), trimmed.size() + 1) == 0,
                "the copy is the value without trailing spaces, terminated");
        // Starts after the untrimmed length, so the bytes between the trimmed copy's terminator
        // and that point may hold anything.
        Require(AllUntouched(buffer + length + 1, size - length - 1),
                "nothing written past the value and its terminator");
        Require(required == kUntouchedSize, "no size written when the value fits");
        return result;
    }
    if (input.withBuffer) {
        Require(result == KWINIFILE_BUFFERTOOSMALL, "a buffer too small is reported");
        // For "value" and a size of 3 the buffer holds "va", its third byte is untouched and the
        // required size is 6. The test for 0 comes first because size - 1 would wrap.
        Require(size == 0 || std::memcmp(buffer, expected->data(), size - 1) == 0,
                "a buffer too small holds the value's first size - 1 bytes");
        Require(size == 0 || buffer[size - 1] == kUntouched,
                "a buffer too small gets no terminator");
    } else {
        Require(result == (input.withRequiredSize ? KWINIFILE_OK : KWINIFILE_INVALIDARG),
                "without a buffer: the size query, or an invalid argument");
    }
    Require(required == (input.withRequiredSize ? length + 1 : kUntouchedSize),
            "the required size is the value's length plus one");
    return result;
}

tagKWINIFILERESULT CheckListQuery(const FuzzInput& input,
                                  const std::optional<std::string>& expected,
                                  const StringQuery& query) {
    const QueryRun run(input, query);
    if (!expected) return run.NothingFound();
    const std::uint32_t size = run.size;
    const char* const buffer = run.buffer.get();
    const std::uint32_t required = run.required;
    const tagKWINIFILERESULT result = run.result;
    const std::size_t length = expected->size();
    // No + 1 here, unlike for a value: the expected bytes already include the closing NUL. They
    // are never empty, so a size of 0 does not fit.
    if (length <= size) {
        Require(result == KWINIFILE_OK, "a list that fits is copied");
        Require(std::memcmp(buffer, expected->data(), length) == 0, "the copy is the list");
        Require(AllUntouched(buffer + length, size - length),
                "nothing written past the list");
        Require(required == kUntouchedSize, "no size written when the list fits");
        return result;
    }
    if (input.withBuffer) {
        Require(result == KWINIFILE_BUFFERTOOSMALL, "a buffer too small is reported");
        // The whole names that leave room for the closing NUL.
        std::size_t whole = 0;
        // Stops at the closing NUL, the one found where a name would start. For "A\0Bc\0\0" and a
        // size of 4, A ends at 2 and fits with its closing NUL; Bc would end at 5 and does not. So
        // whole is 2, and the buffer holds "A\0\0" and one untouched byte.
        for (std::size_t at = 0; (*expected)[at] != '\0';) {
            const std::size_t next = expected->find('\0', at) + 1;  // past the name's NUL
            if (next + 1 > size) break;
            whole = at = next;
        }
        Require(size == 0 || (std::memcmp(buffer, expected->data(), whole) == 0 &&
                              buffer[whole] == '\0' &&
                              AllUntouched(buffer + whole + 1, size - whole - 1)),
                "a buffer too small holds the whole names that fit, a NUL, and nothing more");
    } else {
        Require(result == (input.withRequiredSize ? KWINIFILE_OK : KWINIFILE_INVALIDARG),
                "without a buffer: the size query, or an invalid argument");
    }
    Require(required == (input.withRequiredSize ? length : kUntouchedSize),
            "the required size is the list's");
    return result;
}

// The number is compared only when the query must succeed; in the other two cases the result code
// and the default are what count.
void CheckIntQueries(const std::optional<std::string>& expected, tagKWINIFILERESULT result,
                     std::int32_t number, std::int32_t withDefault, std::int32_t defaultValue) {
    if (!expected) {
        Require(result == KWINIFILE_FAILED, "an integer the reference does not find");
        Require(withDefault == defaultValue, "the default for a key not found");
    } else if (expected->size() >= 32) {
        // The limit applies before trimming: one digit and 31 spaces make 32 bytes and are
        // refused.
        Require(result == KWINIFILE_BUFFERTOOSMALL, "a value of 32 bytes or more is refused");
        Require(withDefault == defaultValue, "the default for a value refused");
    } else {
        const std::int32_t reference = kwinifile_test::ReferenceNumber(*expected);
        Require(result == KWINIFILE_OK && number == reference, "the number is the reference's");
        Require(withDefault == reference, "the number, not the default");
    }
}

namespace {

struct Counts {
    const char* fuzzer = nullptr;
    long inputs = 0;
    long found = 0;
    long tooSmall = 0;
    std::size_t longest = 0;
    ~Counts() {
        // Still null when no input was counted, and then there is nothing to print.
        if (fuzzer == nullptr) return;
        std::printf("figures: %s: %ld inputs run, %ld found a value or a list, %ld of them too small for the buffer,"
                    " longest input %zu bytes\n",
                    fuzzer, inputs, found, tooSmall, longest);
    }
};

// Its destructor prints at normal exit; the abort in Require skips it, so a run that breaks a
// promise prints no figures.
Counts counts;

}  // namespace

void CountInput(const char* fuzzer, std::size_t inputSize,
                const std::optional<std::string>& expected, tagKWINIFILERESULT result) {
    // Only the pointer is kept and it is read at exit, so the name must live that long, as a
    // string literal does.
    counts.fuzzer = fuzzer;
    ++counts.inputs;
    if (inputSize > counts.longest) counts.longest = inputSize;
    if (expected) ++counts.found;
    // The checks have already required KWINIFILE_FAILED when nothing is expected, so an input
    // counted here was counted as found too.
    if (result == KWINIFILE_BUFFERTOOSMALL) ++counts.tooSmall;
}

}  // namespace kwinifile_fuzz
