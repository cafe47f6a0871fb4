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

var
  fileName: AnsiString;
  size, untouched: LongWord;
  number: LongInt;
  buffer: array of AnsiChar;
begin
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

  Check(KwIniFileClose(PAnsiChar(fileName)) = KWINIFILE_OK, 'close');
  Check(KwIniFileClose(PAnsiChar(fileName)) = KWINIFILE_FAILED, 'second close');
  if failures > 0 then
    Halt(1);
  WriteLn('all checks passed');
end.
