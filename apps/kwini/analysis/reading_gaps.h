/* SPDX-License-Identifier: MIT */
// Where the library's lines part from the lines a person sees: the file-wide
// causes (encoding, byte-order mark, NUL byte, line ends) and, for one line,
// the cause that keeps it from beginning a line of the library's.
#ifndef KWINI_ANALYSIS_READING_GAPS_H
#define KWINI_ANALYSIS_READING_GAPS_H

#include "analysis/editor_view.h"
#include "analysis/findings.h"
#include "analysis/reason.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kwini {

// True when the NUL bytes say the file is UTF-16: one right after a UTF-16
// byte-order mark, or two between the first characters. A byte-order mark
// without them is two ordinary bytes to the library, as to this test.
bool LooksLikeUtf16(const EditorView& view);
// The same, of the file's first bytes (six are enough to tell).
bool StartLooksLikeUtf16(std::string_view start);
// True when start begins with a UTF-16 byte-order mark, FF FE or FE FF.
bool StartsWithUtf16Mark(std::string_view start);

// The findings that concern the whole file, in the order they matter:
// "utf16" (and then nothing else), "bom", "nul", "lf-line-ends",
// "cr-line-ends", "mostly-lf" (more lines end with LF alone than with CR LF,
// which some do).
std::vector<Reason> FileReasons(const EditorView& view);

// Why line number, which a person sees beginning a line, is not a line of
// the library's: "bom", "nul", "lone-lf", "lone-cr" or "lead-byte"; nothing
// when the library sees it begin a line.
std::optional<Reason> HiddenLineStart(const EditorView& view, std::size_t number);

// The bytes of line number as a person reads them: without its line break,
// and line 1 without a byte-order mark.
std::string PersonLineBytes(const EditorView& view, std::size_t number);

// The facts of a finding about line number: the number and the line's bytes
// as a person reads them.
FindingFacts FactsOfLine(const EditorView& view, std::size_t number);

}  // namespace kwini

#endif
