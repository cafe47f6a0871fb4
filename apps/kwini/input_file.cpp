// SPDX-License-Identifier: MIT
#include "input_file.h"

#include "cache/load_ini_text.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace kwini {

Input::Input(const std::string& file)
    : stream_(file == "-" ? stdin : std::fopen(file.c_str(), "rb")), own_(file != "-") {}

// Standard input is not this object's to close; only a stream opened by the constructor is.
Input::~Input() {
    if (stream_ && own_) std::fclose(stream_);
}

// Needs a stream that opened. When take returns false, this returns false without touching error,
// so take has to leave its own reason. Pieces already given are not taken back if a later read
// fails.
bool Input::ReadEach(const std::function<bool(const char*, std::size_t)>& take,
                     std::string* error) const {
    std::vector<char> piece(1 << 16);
    unsigned long long total = 0;
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), stream_);
        total += got;
        // Checked before take, so no bytes past the limit are handed on.
        if (total > kwinifile::kLargestIniFileSize) {
            *error = "too large: the library holds files of less than 4 GiB";
            return false;
        }
        if (got > 0 && !take(piece.data(), got)) return false;
        // fread returns less than asked only at the end or on an error, even from a slow pipe;
        // ferror below tells which.
        if (got < piece.size()) break;
    }
    if (std::ferror(stream_)) {
        *error = std::strerror(errno);
        return false;
    }
    return true;
}

bool Input::ReadAll(std::string* bytes, std::string* error) const {
    return ReadEach(
        [bytes](const char* data, std::size_t size) {
            bytes->append(data, size);
            return true;
        },
        error);
}

// A file on disk goes by its own name and leaves copy alone. A stream is written to a private
// file, whose name is given only after Commit.
bool NameForLibrary(const std::string& file, std::unique_ptr<NewFile>* copy, std::string* name,
                    std::string* error) {
    if (!IsStream(file)) {
        *name = file;
        return true;
    }
    const Input input(file);
    if (!input.stream()) {
        *error = "cannot read " + file + ": " + std::strerror(errno);
        return false;
    }
    std::string reason;
    *copy = NewFile::Private(&reason);
    if (!*copy) {
        *error = "cannot copy " + file + " for the library: " + reason;
        return false;
    }
    bool written = true;
    const bool read = input.ReadEach(
        [&](const char* data, std::size_t size) {
            return written = (*copy)->Write(data, size, &reason);
        },
        &reason);
    // Commit is tried only after a full read. A false written means the copy failed, not the
    // input, and chooses the wording.
    if (!read || !(*copy)->Commit(&reason)) {
        *error = std::string(!read && written ? "cannot read " : "cannot copy ") + file + ": " +
                 reason;
        copy->reset();
        return false;
    }
    *name = (*copy)->name();
    return true;
}

}  // namespace kwini
