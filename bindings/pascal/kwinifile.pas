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
//
// With a nil section the string query lists the file's sections, with a nil
// key the keys of a section; KwIniFileGetNames does the size query and
// splits the list, KwIniFileSplitNames splits a list already in a buffer.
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

type
  // The names of a list, in the list's order.
  TKwIniFileNames = array of AnsiString;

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

// The names that a list in buffer holds (each name followed by a NUL, the
// list closed by one more NUL), reading no more than bufferSize bytes: a name
// whose NUL lies beyond them is left out, and nil holds no names.
function KwIniFileSplitNames(buffer: PAnsiChar; bufferSize: LongWord): TKwIniFileNames;

// The names of section's keys, or with section nil of the file's sections,
// by the size query and then a buffer of that size. KWINIFILE_OK with the
// names, else the query's failure (KWINIFILE_FAILED for a file not open or a
// missing section) and no names.
function KwIniFileGetNames(fileName, section: PAnsiChar; out names: TKwIniFileNames):
  tagKWINIFILERESULT;

implementation

// Where the name that starts at start ends (its NUL), or bufferSize when it
// runs past the buffer.
function NameEnd(buffer: PAnsiChar; bufferSize, start: LongWord): LongWord;
begin
  Result := start;
  while (Result < bufferSize) and (buffer[Result] <> #0) do
    Inc(Result);
end;

function KwIniFileSplitNames(buffer: PAnsiChar; bufferSize: LongWord): TKwIniFileNames;
var
  start, stop, count: LongWord;
  i: Integer;
begin
  Result := nil;
  if buffer = nil then
    Exit;
  // Counted first, so that the array is allocated once.
  count := 0;
  start := 0;
  while (start < bufferSize) and (buffer[start] <> #0) do
  begin
    stop := NameEnd(buffer, bufferSize, start);
    if stop = bufferSize then
      Break;
    Inc(count);
    start := stop + 1;
  end;
  SetLength(Result, count);
  start := 0;
  for i := 0 to High(Result) do
  begin
    stop := NameEnd(buffer, bufferSize, start);
    SetString(Result[i], buffer + start, stop - start);
    start := stop + 1;
  end;
end;

function KwIniFileGetNames(fileName, section: PAnsiChar; out names: TKwIniFileNames):
  tagKWINIFILERESULT;
var
  size: LongWord;
  buffer: array of AnsiChar;
begin
  names := nil;
  size := 0;
  Result := KwIniFileGetString(fileName, section, nil, nil, 0, @size);
  if Result <> KWINIFILE_OK then
    Exit;
  // Only another first open of the same name, racing this one, can leave a
  // later copy in the cache whose list needs more room.
  repeat
    SetLength(buffer, size);
    Result := KwIniFileGetString(fileName, section, nil, @buffer[0], size, @size);
  until Result <> KWINIFILE_BUFFERTOOSMALL;
  if Result = KWINIFILE_OK then
    names := KwIniFileSplitNames(@buffer[0], Length(buffer));
end;

end.
