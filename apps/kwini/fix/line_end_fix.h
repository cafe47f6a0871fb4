/* SPDX-License-Identifier: MIT */
// kwini fix: a file's bytes with CR LF line ends, as the library needs them.
// Every lone LF and every lone CR becomes CR LF, a leading UTF-8 byte-order
// mark is dropped (and a second one after it), and every other byte passes
// unchanged; nothing else is
// mended. The bytes may come in pieces of any size, so that a file of any
// length or a pipe passes through in constant memory.
#ifndef KWINI_FIX_LINE_END_FIX_H
#define KWINI_FIX_LINE_END_FIX_H

#include <cstddef>
#include <string>
#include <string_view>

namespace kwini {

class LineEndFix {
public:
    enum class Refusal { None, Utf16, Utf16Mark };

    // Appends to out what the bytes so far give. The file's first bytes
    // wait until they tell the encoding and whether a mark begins it, and
    // the LF after a CR that ends a piece comes with the next. Once refused,
    // gives nothing more.
    void Take(std::string_view piece, std::string* out);
    // Appends what the last piece held back.
    void Finish(std::string* out);

    // Utf16: the file's NUL bytes say it is UTF-16. Utf16Mark: it starts
    // with a UTF-16 byte-order mark. Neither is text these line ends fit, so
    // nothing of such a file is given out.
    Refusal refusal() const { return refusal_; }

private:
    enum class Stage { Sniffing, Stripping, Passing };

    // Tells the encoding from the start, once six bytes or the end are in.
    void Sniff();
    // Drops every UTF-8 byte-order mark that begins the file (an editor may
    // have added a second) and passes the rest once no more can begin it.
    void Strip(bool atEnd, std::string* out);
    void Pass(std::string_view bytes, std::string* out);

    Stage stage_ = Stage::Sniffing;
    std::string start_;     // the first bytes, until the stage is Passing
    bool afterCr_ = false;  // a piece ended in CR: its LF, if any, is in the next
    Refusal refusal_ = Refusal::None;
};

// Why a file is refused, for "kwini: cannot fix FILE: ...".
const char* RefusalReason(LineEndFix::Refusal refusal);

}  // namespace kwini

#endif
