program qcheck;

{ Draws a question many times, as the test program would for as many
  students, and records each draw for quill's check.

  Usage: qcheck DRAWS SEED RECORDS

  Draw d (from 1) starts from RandSeed = SEED + d - 1 with no .SAV file, so
  every draw makes new values.  A run-time error ends only its own draw.
  RECORDS gets one record a draw, lines of fields separated by one blank,
  text as hexadecimal bytes, numbers as the hexadecimal bits of a double:

    D draw seed
    F class message source line        the draw failed
    Q question                         question and question2 joined
    A answer
    W value same-as-answer first-equal remark
                                       one a wrong answer, in list order;
                                       first-equal is the number of the
                                       first earlier wrong answer it cannot
                                       be told from (0: none)
    V value                            one a line of the .SAV file
    .                                  end of the draw }

{$MODE OBJFPC}{$H+}

{ SysUtils makes run-time errors exceptions, so that one ends only its draw.
  lnfodwrf reads the line information to name the line of an address (-gl
  would add it unasked, which is why the check compiles with -g instead). }
uses SysUtils, lnfodwrf, testkit, drawnq;

const
  Question_Name = 'CHECK';

var
  Records: Text;

function Hex_Text(const S: AnsiString): AnsiString;
var
  I: Integer;
begin
  Result := '';
  for I := 1 to Length(S) do Result := Result + IntToHex(Ord(S[I]), 2);
end;

function Hex_Bits(D: Double): AnsiString;
var
  Bits: QWord absolute D;
begin
  Result := IntToHex(Bits, 16);
end;

function Flag(B: Boolean): AnsiString;
begin
  if B then Result := '1' else Result := '0';
end;

procedure Close_Question_File;
begin
  {$I-}
  Close(OldQuestionFile);
  {$I+}
  if IOResult <> 0 then ;
end;

procedure Record_Failure(E: Exception; Address: Pointer);
var
  Func, Source: ShortString;
  Line: LongInt;
begin
  Func := '';
  Source := '';
  Line := 0;
  if not GetLineInfo(PtrUInt(Address), Func, Source, Line) then
  begin
    Source := '';
    Line := 0;
  end;
  WriteLn(Records, 'F ', Hex_Text(E.ClassName), ' ', Hex_Text(E.Message), ' ',
    Hex_Text(Source), ' ', Line);
end;

procedure Record_Wrong_Answers;
var
  Wrong, Earlier: Wrong_Answers_Ptr;
  Number, Other, First_Equal: Integer;
begin
  Wrong := RootErrorPtr;
  Number := 0;
  while Wrong <> nil do
  begin
    Inc(Number);
    First_Equal := 0;
    Earlier := RootErrorPtr;
    Other := 1;
    while (Earlier <> Wrong) and (First_Equal = 0) do
    begin
      if Same_Value(Earlier^.value, Wrong^.value) then First_Equal := Other;
      Earlier := Earlier^.next;
      Inc(Other);
    end;
    WriteLn(Records, 'W ', Hex_Bits(Wrong^.value), ' ',
      Flag(Same_Value(Wrong^.value, true_answer)), ' ', First_Equal, ' ',
      Hex_Text(Wrong^.remark));
    Wrong := Wrong^.next;
  end;
end;

procedure Record_Saved_Values;
var
  Saved: Text;
  Line: ShortString;
begin
  Assign(Saved, Question_Name + '.SAV');
  {$I-}
  Reset(Saved);
  {$I+}
  if IOResult <> 0 then Exit;
  while not EOF(Saved) do
  begin
    ReadLn(Saved, Line);
    WriteLn(Records, 'V ', Hex_Text(Line));
  end;
  Close(Saved);
end;

procedure Draw(Number: LongInt; Seed: Cardinal);
var
  Failed: Boolean;
begin
  WriteLn(Records, 'D ', Number, ' ', Seed);
  DeleteFile(Question_Name + '.SAV');
  Begin_Question(False);
  Failed := False;
  try
    RandSeed := Seed;
    Init_Question;
  except
    on E: Exception do
    begin
      Failed := True;
      Record_Failure(E, ExceptAddr);
      Close_Question_File;
    end;
  end;
  if not Failed then
  begin
    { As AnsiStrings: two ShortStrings joined would be cut at 255. }
    WriteLn(Records, 'Q ', Hex_Text(AnsiString(question) + AnsiString(question2)));
    WriteLn(Records, 'A ', Hex_Bits(true_answer));
    Record_Wrong_Answers;
    Record_Saved_Values;
  end;
  WriteLn(Records, '.');
end;

var
  Draws, Number: LongInt;
  Base: QWord;
  Code: Integer;
  Buffer: array[0..65535] of Byte;

begin
  if ParamCount <> 3 then
  begin
    WriteLn(StdErr, 'usage: qcheck DRAWS SEED RECORDS');
    Halt(2);
  end;
  Val(ParamStr(1), Draws, Code);
  if (Code <> 0) or (Draws < 1) then
  begin
    WriteLn(StdErr, 'qcheck: bad number of draws: ', ParamStr(1));
    Halt(2);
  end;
  Val(ParamStr(2), Base, Code);
  if (Code <> 0) or (Base > High(Cardinal)) then
  begin
    WriteLn(StdErr, 'qcheck: bad seed: ', ParamStr(2));
    Halt(2);
  end;
  Assign(Records, ParamStr(3));
  Rewrite(Records);
  SetTextBuf(Records, Buffer, SizeOf(Buffer));
  Progname_string := Question_Name;
  for Number := 1 to Draws do
    Draw(Number, Cardinal((Base + QWord(Number - 1)) and High(Cardinal)));
  Close(Records);
  DeleteFile(Question_Name + '.SAV');
end.
