// SPDX-License-Identifier: MIT
// The kwinifile library's five functions for Free Pascal and Delphi, as
// kwinifile.h declares them: the same names, the same parameters in the
// same order, the same calling convention (stdcall on Windows, where the
// 32-bit DLL's functions are __stdcall and the 64-bit ones have the one
// convention; cdecl elsewhere). The header is the manual: every rule it
// gives for arguments, sizes and results holds here unchanged.
//
// Pointers stand where C has them, not var parameters, so that nil passes
// as NULL does in C: the string query's buffer and required size may be nil,
// and the size query is KwIniFileGetString(f, s, k, nil, 0, @size).
//
// Strings are NUL-terminated bytes in the process's ANSI code page on
// Windows: pass PAnsiChar(AnsiString(...)), never a UnicodeString's
// characters.
unit kwinifile;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

// The C types are 32 bits wide; Delphi makes LongInt and LongWord 64 bits
// on its 64-bit POSIX targets, where these declarations would be wrong.
{$IF SizeOf(LongInt) <> 4}
  {$MESSAGE FATAL 'kwinifile: LongInt is not 32 bits on this target'}
{$IFEND}

const
  KWINIFILE_VERSION_MAJOR = 1;
  KWINIFILE_VERSION_MINOR = 1;
  KWINIFILE_VERSION_PATCH = 0;
  KWINIFILE_VERSION_STRING = '1.1.0';
  KWINIFILE_VERSION = KWINIFILE_VERSION_STRING;

{$IFDEF MSWINDOWS}
  KwIniFileLibrary = 'kwinifile.dll';
{$ELSE}
  // Linked as -lkwinifile; the program then needs the library by its
  // soname, libkwinifile.so.1, as a C program does.
  KwIniFileLibrary = 'kwinifile';
{$ENDIF}

type
  // The C enumeration, a 32-bit value.
  tagKWINIFILERESULT = LongInt;

const
  KWINIFILE_OK = tagKWINIFILERESULT(0);
  KWINIFILE_BUFFERTOOSMALL = tagKWINIFILERESULT(1);
  KWINIFILE_FAILED = tagKWINIFILERESULT(2);
  KWINIFILE_INVALIDARG = tagKWINIFILERESULT(3);

function KwIniFileOpen(fileName: PAnsiChar): tagKWINIFILERESULT;
  {$IFDEF MSWINDOWS}stdcall{$ELSE}cdecl{$ENDIF}; external KwIniFileLibrary name 'KwIniFileOpen';

function KwIniFileClose(fileName: PAnsiChar): tagKWINIFILERESULT;
  {$IFDEF MSWINDOWS}stdcall{$ELSE}cdecl{$ENDIF}; external KwIniFileLibrary name 'KwIniFileClose';

function KwIniFileGetString(fileName, section, key: PAnsiChar; buffer: PAnsiChar;
  bufferSize: LongWord; requiredSize: PLongWord): tagKWINIFILERESULT;
  {$IFDEF MSWINDOWS}stdcall{$ELSE}cdecl{$ENDIF}; external KwIniFileLibrary name 'KwIniFileGetString';

function KwIniFileGetInt(fileName, section, key: PAnsiChar; value: PLongInt): tagKWINIFILERESULT;
  {$IFDEF MSWINDOWS}stdcall{$ELSE}cdecl{$ENDIF}; external KwIniFileLibrary name 'KwIniFileGetInt';

function KwIniFileGetIntWithDefault(fileName, section, key: PAnsiChar;
  defaultValue: LongInt): LongInt;
  {$IFDEF MSWINDOWS}stdcall{$ELSE}cdecl{$ENDIF}; external KwIniFileLibrary name 'KwIniFileGetIntWithDefault';

implementation

end.
