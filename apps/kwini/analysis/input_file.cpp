// SPDX-License-Identifier: MIT
#include "analysis/input_file.h"

#include "cache/frame_ini_text.h"
#include "cache/load_ini_text.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

namespace kwini {

// A failed open leaves stream_ null; callers test stream() before they read, since ReadEach hands
// it to fread unchecked.
Input::Input(const std::string& file)
    : stream_(file == "-" ? stdin : std::fopen(file.c_str(), "rb")), own_(file != "-") {}

Input::~Input() {
    // Standard input belongs to the process and stays open.
    if (stream_ && own_) std::fclose(stream_);
}

bool Input::ReadEach(const std::function<bool(const char*, std::size_t)>& take,
                     std::string* error) const {
    std::vector<char> piece(1 << 16);
    unsigned long long total = 0;
    for (;;) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), stream_);
        total += got;
        // Tested before take runs, so the piece that crosses the limit is never handed on; earlier
        // pieces already have been.
        if (total > kwinifile::kLargestIniFileSize) {
            *error = "too large: the library holds files of less than 4 GiB";
            return false;
        }
        if (got > 0 && !take(piece.data(), got)) return false;
        // A short read means the end or an error, told apart below. A file of exactly 65536 bytes
        // needs a second round, which gets 0 bytes and skips take.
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

// Tries one read straight into a frame of the size the disk reports; a stream, an empty or unknown
// size, or a file that changed underfoot goes through ReadAll and a second buffer instead.
bool ReadFileFramed(const std::string& file, kwinifile::IniText* text, std::size_t* size,
                std::string* error) {
    const Input input(file);
    if (!input.stream()) {
        *error = std::strerror(errno);
        return false;
    }
    std::error_code unknown;
    const std::uintmax_t expected = IsStream(file) ? 0 : std::filesystem::file_size(file, unknown);
    std::string bytes;
    if (!unknown && expected > 0 && expected <= kwinifile::kLargestIniFileSize) {
        kwinifile::platform::HeapBlock<char> frame =
            kwinifile::AllocateFrame(static_cast<std::uint32_t>(expected));
        if (!frame) throw std::bad_alloc();
        char* start = frame.get() + kwinifile::kFrameLead;
        const std::size_t got = std::fread(start, 1, static_cast<std::size_t>(expected), input.stream());
        // One byte past the expected size shows whether the file grew. If it shrank, got is
        // smaller and the frame is closed at got.
        const int next = got == expected ? std::fgetc(input.stream()) : EOF;
        if (next == EOF && !std::ferror(input.stream())) {
            *size = got;
            *text = kwinifile::FrameIniText(std::move(frame), static_cast<std::uint32_t>(got));
            if (!*text) throw std::bad_alloc();
            return true;
        }
        // It grew since its size was asked: the rest comes as from a stream.
        bytes.assign(start, got);
        // The probed byte has left the stream, so it must be put back in order: with 100 bytes
        // expected, this is byte 101 and ReadAll appends from byte 102. After a read error there
        // is no such byte, and the stream's error flag, still set, makes ReadAll fail.
        if (next != EOF) bytes += static_cast<char>(next);
    }
    if (!input.ReadAll(&bytes, error)) return false;
    *size = bytes.size();
    *text = kwinifile::FrameIniText(bytes);
    if (!*text) throw std::bad_alloc();
    return true;
}

std::unique_ptr<EditorView> ReadFileView(const std::string& file, std::string* error,
                                         const std::function<void()>& read) {
    kwinifile::IniText framed;
    std::size_t size = 0;
    if (!ReadFileFramed(file, &framed, &size, error)) return nullptr;
    if (read) read();
    return std::make_unique<EditorView>(std::move(framed), size,
                                        kwinifile::platform::AnsiLeadBytes());
}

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
    // Tells a failed write to the copy from a failed read of the input, as ReadEach returns false
    // for both.
    bool written = true;
    const bool read = input.ReadEach(
        [&](const char* data, std::size_t size) {
            return written = (*copy)->Write(data, size, &reason);
        },
        &reason);
    // Commit runs only after the whole input was read, so a partial copy is never committed.
    if (!read || !(*copy)->Commit(&reason)) {
        *error = std::string(!read && written ? "cannot read " : "cannot copy ") + file + ": " +
                 reason;
        // On failure the caller is left holding no copy, and *name is not set.
        copy->reset();
        return false;
    }
    *name = (*copy)->name();
    return true;
}

}  // namespace kwini
