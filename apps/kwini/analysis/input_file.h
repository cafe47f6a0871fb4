/* SPDX-License-Identifier: MIT */
// Where kwini takes FILE from: a file on disk, which the library opens by
// its name, or a stream (standard input as "-", a pipe, a FIFO), whose bytes
// kwini reads once, itself, and hands to the library as a private copy.
#ifndef KWINI_ANALYSIS_INPUT_FILE_H
#define KWINI_ANALYSIS_INPUT_FILE_H

#include "analysis/editor_view.h"
#include "cache/ini_text.h"
#include "system.h"

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace kwini {

// file opened to read its bytes unchanged, standard input for "-", and
// closed when it goes.
class Input {
public:
    explicit Input(const std::string& file);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // nullptr when file does not open, errno telling why.
    std::FILE* stream() const { return stream_; }

    // Gives take each piece of the bytes in turn, up to the end. False with
    // the reason in *error when a read fails, there are more bytes than the
    // library holds, or take returns false (having set *error).
    bool ReadEach(const std::function<bool(const char*, std::size_t)>& take,
                  std::string* error) const;

    // Appends every byte to *bytes, as ReadEach.
    bool ReadAll(std::string* bytes, std::string* error) const;

private:
    std::FILE* stream_;
    bool own_;  // not standard input
};

// The whole of file, framed as the library frames a file it loads, in
// *text, and its size in *size: read straight into the frame when file is
// on disk, so that its bytes are held once. False, with the reason in
// *error, when it does not open, a read fails, it is larger than the
// library holds, or memory runs out.
bool ReadFileFramed(const std::string& file, kwinifile::IniText* text, std::size_t* size,
                    std::string* error);

// The view of file, read by ReadFileFramed, under the process's ANSI code
// page; nullptr with the reason in *error when it cannot be read. read, when
// given, is called once the bytes are in, before the view finds its lines
// (for a large file, the longer step).
std::unique_ptr<EditorView> ReadFileView(const std::string& file, std::string* error,
                                         const std::function<void()>& read = nullptr);

// The name under which the library opens file: file itself when it is on
// disk; for a stream, the name of a private copy of its bytes, which
// *copy holds and removes when it goes (whatever happens meanwhile). False,
// with "cannot read FILE: ..." or "cannot copy FILE: ..." in *error, when
// the stream cannot be read or the copy not be made.
bool NameForLibrary(const std::string& file, std::unique_ptr<NewFile>* copy, std::string* name,
                    std::string* error);

}  // namespace kwini

#endif
