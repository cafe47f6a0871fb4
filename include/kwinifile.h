/* SPDX-License-Identifier: MIT */
/* kwinifile.h -- interface of the kwinifile library
 *
 * kwinifile reads INI files, read-only, exactly as they are on disk.
 *
 * A client opens a file by name with KwIniFileOpen. The first open reads the
 * whole file once and keeps that copy in a process-wide cache under the name,
 * with a reference count; later opens of the same name only add a reference
 * and never look at the disk again. The queries (KwIniFileGetString,
 * KwIniFileGetInt, KwIniFileGetIntWithDefault) search the cached copy. Every
 * successful open is matched by one KwIniFileClose; the close that matches
 * the last open discards the copy, and the next open reads the file anew.
 *
 * Strings. Every file name, section, key and value is a NUL-terminated string
 * of 8-bit characters in the process's ANSI code page. There are no wide
 * variants. Sizes are byte counts that include the terminating NUL.
 *
 * Arguments. The file name is always to be given; so are section and key,
 * except to KwIniFileGetString, which lists the sections when section is
 * NULL and the keys of section when key is NULL (see there); so is the
 * integer pointer of KwIniFileGetInt. The buffer and the required-size
 * pointer of KwIniFileGetString may be absent (NULL). An absent argument
 * that is to be given is never dereferenced, and is refused before anything
 * else is looked at: KwIniFileOpen and KwIniFileClose give KWINIFILE_FAILED
 * (no file has that name, and none is open under it), KwIniFileGetString
 * and KwIniFileGetInt give KWINIFILE_INVALIDARG with every output
 * untouched, and KwIniFileGetIntWithDefault gives the default.
 *
 * Threads. Every function may be called from any thread at any time while
 * the library is loaded. The library starts no threads, shows no messages,
 * keeps no error state between calls and reads no settings. Opens and
 * closes take the library's one lock. A query takes it only to free copies
 * that earlier closes discarded and that no query can read any more, which
 * it then does first, inside the call (at most 16 MiB of them, plus one copy
 * for each close that waited, as below); and, rarely, to count itself when
 * closes discarding copies without pause have kept it from doing so
 * without the lock for thousands of tries. Otherwise a query takes no lock
 * and writes nothing that other threads' queries write. Its first step
 * finds the name among the open files, comparing it with each name opened
 * before its own: that step grows with the number of names open.
 *
 * Memory. Nothing the library allocates is handed to the client, and nothing
 * of the client's is kept after a call returns. Files still open when the
 * library is unloaded are released then. A close that discards a copy while
 * another thread's query reads it never frees it under that query: the copy
 * is freed once no query can reach it, by the close itself or else by the
 * first call of any kind after those queries have ended. One slow query
 * (a long search, or a thread that loses its processor) of a file of 16 KiB
 * or more holds back only the copy it reads, however many threads query at
 * once. A query held up in its first step, or anywhere in a query of a
 * smaller file (work of a microsecond or so), holds back every copy
 * discarded meanwhile: past 16 MiB of those, each close that discards one
 * waits for that query, 50 ms at most, and returns anyway after that.
 * A query allocates nothing while its section and key names together are
 * 249 bytes or fewer; longer names cost it one block from the heap for the
 * call, and a query whose block cannot be had fails (KWINIFILE_FAILED, or
 * the default). A list allocates nothing while its section name is 252
 * bytes or fewer and it holds 192 names or fewer. A longer section name
 * costs it a block as a query's does, and it fails as a query does without
 * one. More names cost it a table of the names seen so far, on the heap for
 * the call, of 16 to 32 bytes a name; when that table cannot grow, the list
 * is still whole and exact, only slower (each further name is then searched
 * for in the text before it).
 *
 * A thread ended by TerminateThread (Windows) in the middle of a call
 * leaves, by where it was: in a query's first step, or anywhere in a query
 * of a file under 16 KiB, every copy discarded after it kept for good, and
 * each close past the 16 MiB waiting its 50 ms; in a query of a file of
 * 16 KiB or more after its first step, the copy it read kept for good and
 * nothing else; holding the lock (inside an open or a close, or a query
 * freeing or counting itself as above), every later open and close, and
 * every query that needs the lock, waiting for good.
 *
 * Static library. Built with BUILD_SHARED_LIBS=OFF, libkwinifile.a holds the
 * same five functions with the same answers. It needs nothing but the C
 * runtime, so a C compiler links it without naming anything more. On
 * Windows it has no load notification: the registry lock is created, and the
 * ANSI code page's lead bytes are taken, by the process's first call into
 * the library, once, however many threads make their first call at the same
 * moment; the lock then lasts until the process ends. Files still open are
 * released when the program's static objects are destroyed at exit, so no
 * call may be made from a static destructor, nor from a static constructor
 * of another file (the cache may not be constructed yet).
 *
 * The INI text as this library reads it (the whole syntax it knows):
 *  - A line ends with CR LF. A lone LF or a lone CR does not end a line, so a
 *    file with LF-only or CR-only line ends has no findable key at all.
 *  - A section header is a line whose first byte is "[", followed at once by
 *    the section name and at once by "]"; anything may follow the "]".
 *  - A section's body runs from its header to the next line whose first byte
 *    is "[" (whatever that line holds), or to the end of the file.
 *  - A key line begins with the key followed at once by "=".
 *  - Section and key names are compared byte for byte, with case: no blank
 *    may stand inside the brackets, before the key or before the "=".
 *  - The value is every byte after the "=" up to the next CR, with trailing
 *    spaces (0x20) removed. Leading blanks and tabs stay. Quotes, ";", "#"
 *    and backslashes are ordinary bytes: nothing is a comment or an escape.
 *  - Only the first header of a section name counts; within it, only the
 *    first line of a key counts.
 *  - Lines before the first header belong to no section and are never found.
 *  - A NUL byte in the file ends the searchable text; a file stored as
 *    UTF-16 therefore has no keys. A byte-order mark is an ordinary byte, so
 *    it hides a header on the first line.
 *  - Under a double-byte ANSI code page (932, 936, 949, 950) a lead byte and
 *    the byte after it are one character: a name never matches from the
 *    middle of a character, and a lead byte at the end of a line joins the
 *    CR after it, so that line end does not count.
 *
 * Platforms.
 *  - Windows: the file is opened with CreateFileA for reading, letting other
 *    openers read and write it but not delete it. A file another process
 *    holds without read sharing, or open for deletion, cannot be opened.
 *    Only files on disk open: a device (NUL, CON, COM1 and the other
 *    reserved names, with any folder or extension) or a pipe gives
 *    KWINIFILE_FAILED.
 *    File names are matched with lstrcmpiA (whole string, without regard to
 *    case, under the user's locale), as Windows file systems ignore case.
 *    The ANSI code page is taken once, when the library is loaded.
 *  - Linux and other POSIX systems: only regular files open; a directory,
 *    FIFO or device gives KWINIFILE_FAILED. File names are matched byte for
 *    byte, as the file system tells them apart: with A.ini open, opening
 *    a.ini reads the other file a.ini, and each name answers from its own
 *    file. The code page is single-byte.
 *  - Everywhere: names are never normalised. Two spellings of one path
 *    (relative and absolute, "a/b" and "a//b") are two cache entries, each
 *    read from disk on its own. A relative name is resolved against the
 *    current directory at the first open only.
 *  - Everywhere: a file of 4294967291 bytes or more cannot be held and gives
 *    KWINIFILE_FAILED. A file that delivers fewer bytes than its size said
 *    while it is read (it shrank meanwhile) is cached as the bytes that were
 *    actually read.
 *
 * C++. kwinifile.hpp, header only, wraps these five functions: a handle that
 * opens in its constructor and closes in its destructor, and queries that
 * return std::optional.
 *
 * Calling convention. On 32-bit Windows every function is __stdcall, as the
 * Win32 API is, so that C, C++, Delphi, Visual Basic and .NET (P/Invoke with
 * CallingConvention.StdCall) callers can all use the DLL; the DLL exports
 * the plain names ("KwIniFileOpen", not "_KwIniFileOpen@4") for
 * GetProcAddress. Elsewhere the platform's default convention is used.
 */

#ifndef KWINIFILE_H
#define KWINIFILE_H

#include <stdint.h>

/* The version. The build reads these lines for the library's file names,
 * its version resource and its packages; the bindings and kwini's manual
 * page, which state it themselves, are checked against them by a test. */
#define KWINIFILE_VERSION_MAJOR 1
#define KWINIFILE_VERSION_MINOR 1
#define KWINIFILE_VERSION_PATCH 0
#define KWINIFILE_VERSION_STRING "1.1.0"
/* The same version string under a second name, which clients may use too. */
#define KWINIFILE_VERSION KWINIFILE_VERSION_STRING

/* KWINIFILE_EXTERN goes on declarations (linkage), KWINIFILE_CALL on
 * declarations and definitions alike (calling convention). The DLL's exports
 * come from its .def file, so building it needs no dllexport. A program
 * linking the static library on Windows defines KWINIFILE_STATIC (the CMake
 * package and the pkg-config file of a static build do), so the functions
 * are not looked for in a DLL. */
#if defined(_WIN32)
#  define KWINIFILE_CALL __stdcall
#  if defined(KWINIFILE_BUILDING) || defined(KWINIFILE_STATIC)
#    define KWINIFILE_EXTERN extern
#  else
#    define KWINIFILE_EXTERN extern __declspec(dllimport)
#  endif
#else
#  define KWINIFILE_CALL
#  if defined(__GNUC__)
#    define KWINIFILE_EXTERN extern __attribute__((visibility("default")))
#  else
#    define KWINIFILE_EXTERN extern
#  endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result of KwIniFileOpen, KwIniFileClose, KwIniFileGetString and
 * KwIniFileGetInt; a 32-bit value. */
typedef enum tagKWINIFILERESULT {
    KWINIFILE_OK = 0,             /* success; also the answer to a size query */
    KWINIFILE_BUFFERTOOSMALL = 1, /* the value with its NUL does not fit */
    KWINIFILE_FAILED = 2,         /* file not opened or not read, name not
                                     open, section or key not found */
    KWINIFILE_INVALIDARG = 3      /* string query with neither a buffer nor a
                                     required-size pointer, for a value that
                                     needs room; or a query missing an
                                     argument that is to be given */
} tagKWINIFILERESULT;

/* Opens fileName, or adds a reference when a file of that name (compared as
 * under "Platforms" above) is already open.
 *
 * fileName: on entry the file's path, read only.
 *
 * Returns KWINIFILE_OK when the file is open afterwards: either it was read
 * now, or the name was already open and its count was raised without looking
 * at the disk (later changes to the file stay unseen until the name is
 * closed as often as it was opened). Returns KWINIFILE_FAILED when the file
 * is missing, is not a readable regular file, is held by another opener
 * without read sharing, is too large, or could not be read or cached; nothing
 * is left open then, and the failed open must not be closed. */
KWINIFILE_EXTERN tagKWINIFILERESULT KWINIFILE_CALL
KwIniFileOpen(const char* fileName);

/* Drops one reference of the name fileName (compared as under "Platforms"
 * above); the reference that matches the last open discards the cached
 * copy.
 *
 * fileName: on entry a name as given to KwIniFileOpen, read only.
 *
 * Returns KWINIFILE_OK when the name was open (whether a reference was
 * dropped or the copy discarded), KWINIFILE_FAILED when it is not open,
 * including when it has already been closed as often as it was opened. */
KWINIFILE_EXTERN tagKWINIFILERESULT KWINIFILE_CALL
KwIniFileClose(const char* fileName);

/* Copies the value of key in section of the open file fileName; or, with
 * section or key NULL, a list of names (see "Lists" below).
 *
 * fileName, section, key: on entry, read only; section without brackets.
 * buffer: NULL, or bufferSize writable bytes. On exit, when the result is
 *   KWINIFILE_OK, it holds the value, trailing spaces removed, NUL-terminated;
 *   when the result is KWINIFILE_BUFFERTOOSMALL it holds the first
 *   bufferSize - 1 bytes of the value (none when bufferSize is 0) and NO
 *   terminator; otherwise it is untouched.
 * bufferSize: on entry the number of bytes of buffer, terminator included.
 *   When buffer is NULL the size is taken as 0 whatever is passed, so a NULL
 *   buffer is never written through.
 * requiredSize: NULL, or a place that on exit, when the value does not fit,
 *   receives the bytes the value needs: its length before trailing spaces are
 *   removed, plus 1. Untouched when the value fits and on KWINIFILE_FAILED.
 *
 * The value fits when its length before trailing spaces are removed, plus 1,
 * is at most bufferSize: trailing spaces count for the fit although they are
 * not copied.
 *
 * Returns
 *   KWINIFILE_OK             the value fits and was copied; or, with buffer
 *                            NULL and requiredSize given, the size query has
 *                            been answered through requiredSize;
 *   KWINIFILE_BUFFERTOOSMALL buffer given but too small (see above);
 *   KWINIFILE_INVALIDARG     buffer and requiredSize both NULL, and the value
 *                            needs room (every value needs at least 1 byte);
 *                            or fileName is NULL;
 *   KWINIFILE_FAILED         the name is not open, the section or the key is
 *                            not found, or memory ran out.
 *
 * The size query: buffer NULL, bufferSize 0, requiredSize given. For a key
 * that exists it returns KWINIFILE_OK and stores the size to allocate.
 *
 * Lists. With section NULL (key is then ignored), the names of the file's
 * sections; with key NULL, the names of the keys of section. Each name once,
 * at its first place, in file order; names are equal when their bytes are,
 * so "[Display]" and "[display]" are two sections, as the queries see them.
 *  - A section is named by each line that begins with "[": its name is what
 *    follows up to the first "]" of that line (under a double-byte code
 *    page, the first "]" that is not the second byte of a character). A
 *    line without "]", or "[]", names nothing.
 *  - The keys of a section are named by the lines of its first header's
 *    body, the header's own line first, up to the next line that begins
 *    with "[": each gives its bytes before its first "=", blanks included
 *    ("Width =1" gives "Width ", "[S]x=1" gives "[S]x"). A line without "=",
 *    or one that begins with it, names nothing. Under a double-byte code
 *    page, a line whose last byte is a lead byte joins the next line to it,
 *    hiding that line from the list as from the queries.
 * What a list holds, a query finds: asked for with KwIniFileGetString,
 * every listed section name finds the header it was listed from and every
 * key name the line it was listed from; and every line that a query finds
 * by the bytes before its first "=" is listed.
 * Format: each name followed by a NUL, then one more NUL; an empty list is
 * one NUL byte. The size protocol is the one above, the list taking the
 * value's place: KWINIFILE_OK when the whole list fits; otherwise
 * KWINIFILE_BUFFERTOOSMALL with the size it needs through requiredSize, and
 * the buffer (when bufferSize > 0) holds as many whole names as fit,
 * in order, then the closing NUL, so a caller that reads it anyway finds a
 * well-formed, shorter list; with buffer NULL and requiredSize given, the
 * size query, answered KWINIFILE_OK; with neither, KWINIFILE_INVALIDARG.
 * KWINIFILE_FAILED with both outputs untouched when the name is not open,
 * or the section whose keys are asked for is not found. A list is read from
 * the cached copy by the same search as a query, in time linear in the
 * file, and may be asked for from any number of threads at once. */
KWINIFILE_EXTERN tagKWINIFILERESULT KWINIFILE_CALL
KwIniFileGetString(const char* fileName, const char* section, const char* key,
                   char* buffer, uint32_t bufferSize, uint32_t* requiredSize);

/* Reads the value of key in section of the open file fileName as a signed
 * 32-bit decimal number.
 *
 * fileName, section, key: on entry, read only.
 * value: on entry a writable place; on exit it holds the number when the
 *   result is KWINIFILE_OK and is untouched otherwise.
 *
 * Conversion: white space (bytes 0x09 to 0x0D and 0x20) is skipped, then one
 * optional "+" or "-", then decimal digits up to the first byte that is not a
 * digit; whatever follows is ignored. There is no hexadecimal or octal form.
 * No digits give 0, and that still counts as success. Numbers beyond the
 * range clamp to 2147483647 or -2147483648.
 *
 * Returns KWINIFILE_OK with the number stored; KWINIFILE_BUFFERTOOSMALL when
 * the value is 32 bytes or longer before trailing spaces are removed (it
 * cannot be a number this library reads); KWINIFILE_FAILED when the name is
 * not open, the section or the key is not found, or memory ran out;
 * KWINIFILE_INVALIDARG when fileName, section, key or value is NULL. */
KWINIFILE_EXTERN tagKWINIFILERESULT KWINIFILE_CALL
KwIniFileGetInt(const char* fileName, const char* section, const char* key,
                int32_t* value);

/* Like KwIniFileGetInt, but returns the number itself, or defaultValue on
 * every result other than KWINIFILE_OK. The caller cannot tell a stored
 * number equal to defaultValue from the default. */
KWINIFILE_EXTERN int32_t KWINIFILE_CALL
KwIniFileGetIntWithDefault(const char* fileName, const char* section,
                           const char* key, int32_t defaultValue);

#ifdef __cplusplus
}
#endif

#endif /* KWINIFILE_H */
