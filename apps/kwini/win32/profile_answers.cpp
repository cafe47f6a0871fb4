// SPDX-License-Identifier: MIT
// The profile functions keep files they have read and may read a file again
// while another program writes it. They are asked about a private copy of
// the bytes under a name of its own, which is forgotten and removed after,
// so every answer is theirs for exactly these bytes.
#include "compare/profile_answers.h"

#include <windows.h>

#include <set>
#include <stdexcept>

namespace kwini {
namespace {

// The default that tells a key not found from any value a file holds.
const char kNoValue[] = "\x01kwini: no value\x02";

class PrivateCopy {
public:
    explicit PrivateCopy(std::string_view bytes) {
        char directory[MAX_PATH];
        const DWORD length = GetTempPathA(MAX_PATH, directory);
        // A full path: the profile functions look for a bare name in the
        // Windows folder.
        if (length == 0 || length >= MAX_PATH || !GetTempFileNameA(directory, "kwi", 0, path_))
            throw std::runtime_error("cannot make a temporary file for the profile functions");
        const HANDLE file = CreateFileA(path_, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_TEMPORARY, nullptr);
        DWORD written = 0;
        const bool ok =
            file != INVALID_HANDLE_VALUE &&
            (bytes.empty() ||
             WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) &&
            written == bytes.size();
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        if (!ok) {
            DeleteFileA(path_);
            throw std::runtime_error("cannot write a temporary file for the profile functions");
        }
    }
    ~PrivateCopy() {
        // All three absent: the functions let go of what they keep.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, path_);
        DeleteFileA(path_);
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    const char* path() const { return path_; }

private:
    char path_[MAX_PATH];
};

// Calls ask with a buffer and its size until the answer fits: the functions
// return size - truncated when it did not.
template <typename Ask>
std::string Grown(Ask ask, DWORD truncated) {
    for (DWORD size = 4096;; size *= 2) {
        std::string buffer(size, '\0');
        const DWORD length = ask(&buffer[0], size);
        if (length + truncated < size || size >= 0x40000000) return buffer.substr(0, length);
    }
}

// The NUL-terminated strings of a list that ends with an empty one.
std::vector<std::string> Strings(const std::string& list) {
    std::vector<std::string> strings;
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        if (end == at) break;
        strings.push_back(list.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return strings;
}

}  // namespace

std::vector<ProfileAnswer> AskProfileFunctions(std::string_view bytes) {
    const PrivateCopy copy(bytes);
    const char* path = copy.path();
    std::vector<ProfileAnswer> answers;
    std::set<std::string> seen;
    const std::string names =
        Grown([path](char* buffer,
                     DWORD size) { return GetPrivateProfileSectionNamesA(buffer, size, path); },
              2);
    for (const std::string& section : Strings(names)) {
        if (!seen.insert(section).second) continue;
        const std::string lines = Grown(
            [&](char* buffer, DWORD size) {
                return GetPrivateProfileSectionA(section.c_str(), buffer, size, path);
            },
            2);
        std::set<std::string> keys;
        for (const std::string& line : Strings(lines)) {
            const std::size_t equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = line.substr(0, equals);
            if (!keys.insert(key).second) continue;
            const std::string value = Grown(
                [&](char* buffer, DWORD size) {
                    return GetPrivateProfileStringA(section.c_str(), key.c_str(), kNoValue, buffer,
                                                    size, path);
                },
                1);
            // Listed but not found again: a name whose characters the code
            // page lacks.
            if (value != kNoValue) answers.push_back({section, key, value});
        }
    }
    return answers;
}

}  // namespace kwini
