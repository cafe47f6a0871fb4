// SPDX-License-Identifier: MIT
// The profile functions keep files they have read and may read a file again
// while another program writes it. They are asked about a private copy of
// the bytes under a name of its own, which is forgotten and removed after,
// so every answer is theirs for exactly these bytes.
#include "system.h"

#include <windows.h>

#include <set>
#include <stdexcept>

namespace kwini {
namespace {

// The default that tells a key not found from any value a file holds.
const char kNoValue[] = "\x01kwini: no value\x02";

// The bytes in a private file of their own, which the functions forget
// before it is removed.
class PrivateCopy {
public:
    explicit PrivateCopy(std::string_view bytes) {
        std::string reason;
        file_ = NewFile::Private(&reason);
        if (!file_)
            throw std::runtime_error("cannot make a temporary file for the profile functions");
        if (!file_->Write(bytes.data(), bytes.size(), &reason) || !file_->Commit(&reason))
            throw std::runtime_error("cannot write a temporary file for the profile functions");
    }
    ~PrivateCopy() {
        // All three absent: the functions let go of what they keep.
        if (file_) WritePrivateProfileStringA(nullptr, nullptr, nullptr, path());
    }
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    // A full path: the profile functions look for a bare name in the
    // Windows folder.
    const char* path() const { return file_->name().c_str(); }

private:
    std::unique_ptr<NewFile> file_;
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

// Calls f with each NUL-terminated string of a list that ends with an empty
// one, a view of list.
template <typename F>
void ForEachString(const std::string& list, F f) {
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t end = list.find('\0', at);
        if (end == at) break;
        f(std::string_view(list).substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
}

}  // namespace

bool AskSystemProfileFunctions(std::string_view bytes, const ProfileAnswerSink& answer) {
    const PrivateCopy copy(bytes);
    const char* path = copy.path();
    std::set<std::string> seen;
    const std::string names =
        Grown([path](char* buffer,
                     DWORD size) { return GetPrivateProfileSectionNamesA(buffer, size, path); },
              2);
    ForEachString(names, [&](std::string_view name) {
        const std::string section(name);
        if (!seen.insert(section).second) return;
        const std::string lines = Grown(
            [&](char* buffer, DWORD size) {
                return GetPrivateProfileSectionA(section.c_str(), buffer, size, path);
            },
            2);
        std::set<std::string> keys;
        ForEachString(lines, [&](std::string_view line) {
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) return;
            const std::string key(line.substr(0, equals));
            if (!keys.insert(key).second) return;
            const std::string value = Grown(
                [&](char* buffer, DWORD size) {
                    return GetPrivateProfileStringA(section.c_str(), key.c_str(), kNoValue, buffer,
                                                    size, path);
                },
                1);
            // Listed but not found again: a name whose characters the code
            // page lacks.
            if (value != kNoValue) answer({section, key, value});
        });
    });
    return true;
}

}  // namespace kwini
