// SPDX-License-Identifier: MIT
// The Pascal unit against the built library, as a program a user writes:
// kwinifile_test FILE, where FILE is examples/plain.ini. Prints each failed
// check and exits 1 when there was one.
program kwinifile_test;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

uses
  kwinifile;

var
  failures: Integer = 0;

procedure Check(condition: Boolean; const what: string);
begin
  if not condition then
  begin
    WriteLn(ErrOutput, 'FAILED: ', what);
    Inc(failures);
  end;
end;

// names as one string, '|' between them, to compare and to show.
function Joined(const names: TKwIniFileNames): AnsiString;
var
  i: Integer;
begin
  Result := '';
  for i := 0 to High(names) do
  begin
    if i > 0 then
      Result := Result + '|';
    Result := Result + names[i];
  end;
end;

procedure CheckNames(const names: TKwIniFileNames; const expected: AnsiString; const what: string);
begin
  Check(Joined(names) = expected, what + ': ' + string(Joined(names)));
end;

// The split alone, on lists written here: whole names only, never past the size.
procedure CheckSplit;
const
  list: array[0..6] of AnsiChar = ('a', #0, 'b', 'c', #0, #0, 'x');
begin
  CheckNames(KwIniFileSplitNames(@list[0], 7), 'a|bc', 'split: stops at the empty name');
  CheckNames(KwIniFileSplitNames(@list[0], 4), 'a', 'split: a name cut by the size is left out');
  CheckNames(KwIniFileSplitNames(@list[5], 2), '', 'split: the empty list');
  CheckNames(KwIniFileSplitNames(@list[0], 0), '', 'split: size 0');
  CheckNames(KwIniFileSplitNames(nil, 7), '', 'split: nil');
end;

var
  fileName: AnsiString;
  size, untouched: LongWord;
  number: LongInt;
  buffer: array of AnsiChar;
  names: TKwIniFileNames;
begin
  CheckSplit;
  fileName := AnsiString(ParamStr(1));
  Check(KwIniFileOpen(PAnsiChar(fileName)) = KWINIFILE_OK, 'open');

  // The size query passes nil for the buffer, then a buffer of that size.
  size := 0;
  Check(KwIniFileGetString(PAnsiChar(fileName), 'Display', 'Title', nil, 0, @size) = KWINIFILE_OK,
    'size query');
  Check(size = Length('Example Viewer') + 1, 'size of Title');
  SetLength(buffer, size);
  Check(KwIniFileGetString(PAnsiChar(fileName), 'Display', 'Title', @buffer[0], size, nil)
    = KWINIFILE_OK, 'string');
  Check(PAnsiChar(@buffer[0]) = 'Example Viewer', 'Title');
  // Too small: the first bufferSize - 1 bytes, no terminator, the size needed.
  Check(KwIniFileGetString(PAnsiChar(fileName), 'Display', 'Width', @buffer[0], 2, @size)
    = KWINIFILE_BUFFERTOOSMALL, 'too small');
  Check((buffer[0] = '1') and (size = 5), 'too small: first byte and size');

  number := 0;
  Check(KwIniFileGetInt(PAnsiChar(fileName), 'Display', 'Width', @number) = KWINIFILE_OK, 'integer');
  Check(number = 1280, 'Width');
  Check(KwIniFileGetIntWithDefault(PAnsiChar(fileName), 'Display', 'Height', -1) = 720, 'Height');

  // A missing key: the outputs untouched, the default given back.
  untouched := 77;
  Check(KwIniFileGetString(PAnsiChar(fileName), 'Display', 'Nope', nil, 0, @untouched)
    = KWINIFILE_FAILED, 'missing key');
  Check(untouched = 77, 'missing key: size untouched');
  Check(KwIniFileGetInt(PAnsiChar(fileName), 'Display', 'Nope', nil) = KWINIFILE_INVALIDARG,
    'nil integer pointer');
  Check(KwIniFileGetIntWithDefault(PAnsiChar(fileName), 'Display', 'Nope', -2147483647 - 1)
    = -2147483647 - 1, 'missing key: default');

  // The lists, whole and through a buffer one name too short.
  Check(KwIniFileGetNames(PAnsiChar(fileName), nil, names) = KWINIFILE_OK, 'section list');
  CheckNames(names, 'Application|Display|Paths|Network', 'sections');
  Check(KwIniFileGetNames(PAnsiChar(fileName), 'Display', names) = KWINIFILE_OK, 'key list');
  CheckNames(names, 'Title|Width|Height|FullScreen', 'keys of Display');
  SetLength(buffer, 20);  // Application and Display, but not their closing NUL
  Check(KwIniFileGetString(PAnsiChar(fileName), nil, nil, @buffer[0], 20, @size)
    = KWINIFILE_BUFFERTOOSMALL, 'section list too small');
  CheckNames(KwIniFileSplitNames(@buffer[0], 20), 'Application', 'whole names of a short list');
  Check(size = Length('Application|Display|Paths|Network') + 2, 'the list''s size');
  Check(KwIniFileGetNames(PAnsiChar(fileName), 'Nowhere', names) = KWINIFILE_FAILED,
    'key list of a missing section');
  Check(Length(names) = 0, 'no keys of a missing section');

  Check(KwIniFileClose(PAnsiChar(fileName)) = KWINIFILE_OK, 'close');
  Check(KwIniFileGetNames(PAnsiChar(fileName), nil, names) = KWINIFILE_FAILED,
    'section list of a closed file');
  Check(KwIniFileClose(PAnsiChar(fileName)) = KWINIFILE_FAILED, 'second close');
  if failures > 0 then
    Halt(1);
  WriteLn('all checks passed');
end.
