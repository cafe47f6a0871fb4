/* SPDX-License-Identifier: MIT */
// What kwini needs of its process, one implementation per platform (posix,
// win32), chosen by the build.
#ifndef KWINI_PROCESS_H
#define KWINI_PROCESS_H

namespace kwini {

// Makes standard output and standard error pass bytes unchanged (no LF to
// CR LF), so that values print exactly.
void UseBinaryOutput();

}  // namespace kwini

#endif
