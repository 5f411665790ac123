unit testkit;

{ What a question unit needs around the Init_Question procedure that quill
  writes into a .IN1 file: the variables, types and routines that text uses
  without declaring them, and the asking of the question itself.  Built with
  Free Pascal in Turbo Pascal mode (fpc -Mtp). }

interface

type
  Wrong_Answers_Ptr = ^Wrong_Answers;
  Wrong_Answers = record
    next: Wrong_Answers_Ptr;
    value: Real;       { integer and real wrong responses both fit }
    remark: String;
  end;

  Debug_Lines_Ptr = ^Debug_Lines;
  Debug_Lines = record
    next: Debug_Lines_Ptr;
    line: String;
  end;

  Noise_Kind = (Good, Bad);

const
  { A reply counts as a value when it is no further from it than this: half
    of the last place of the two decimals that reals are shown with. }
  Tolerance = 0.005;
  Log_Name = 'STUDENT.LOG';
  Line_Width = 79;
  { The kit's own lines of a question's record in the log, after the trace
    block of the question's Init_Question; the README says the whole
    record. }
  Unit_Line = 'question unit = ';
  Name_Line = 'student name = ';
  Saved_Line = 'saved value = ';
  Reply_Line = 'student answer = ';

var
  question, question2: String;
  true_answer: Real;
  RootErrorPtr, TempPtr, GenTempPtr: Wrong_Answers_Ptr;
  RootDebugLinePtr, TempDebugLinePtr, GenTempDebugPtr: Debug_Lines_Ptr;
  OldQuestionFile: Text;
  Outfile: Text;
  { The .SAV file of a question is Progname_string + '.SAV'; each question
    unit sets its own name before it calls its Init_Question. }
  Progname_string: String;
  { The name the student gave, which each record of the log carries. }
  Student_Name: String;
  { Standard input ended before a name or a reply was typed: the test ends
    where it stands. }
  Input_Ended: Boolean;

{ Free Pascal has no MaxAvail: the largest block that can be allocated now. }
function MaxAvail: LongInt;
procedure Noise(Kind: Noise_Kind);
procedure Trim_fore_aft(var S: String);
function Time_Stamp: String;
{ Whether a reply of A counts as B: the rule a reply is judged by. }
function Same_Value(A, B: Real): Boolean;

{ Asks for the student's name until one is typed; false when the input ends
  first. }
function Ask_Student_Name: Boolean;

{ Called by a question unit before its Init_Question: forgets the previous
  question and, for a watched student, opens the log. }
procedure Begin_Question(Watched: Boolean);
{ Called after Init_Question: shows the question, reads the reply, says
  whether it is right and shows the remark of a matching wrong answer.
  A right reply adds one to Grade; the result says whether it was right. }
function Ask_Student(var Grade: Integer; Watched: Boolean): Boolean;

implementation

uses Dos;

var
  Log_Open: Boolean;
  Saved_Exit_Proc: Pointer;

function MaxAvail: LongInt;
var
  Saved_Return_Nil: Boolean;
  Fits_Size, Fails_Size, Size: LongInt;

  function Fits(Size: LongInt): Boolean;
  var
    P: Pointer;
  begin
    GetMem(P, Size);
    Fits := P <> nil;
    if P <> nil then FreeMem(P, Size);
  end;

begin
  { The heap grows on demand, so the only honest answer is a trial: with
    ReturnNilIfGrowHeapFails a refused block gives nil instead of a run-time
    error, and a search between a size that fits and one that fails finds
    the largest. }
  Saved_Return_Nil := ReturnNilIfGrowHeapFails;
  ReturnNilIfGrowHeapFails := True;
  if Fits(MaxLongInt) then
    MaxAvail := MaxLongInt
  else
  begin
    Fits_Size := 0;
    Fails_Size := MaxLongInt;
    while Fails_Size - Fits_Size > 1 do
    begin
      Size := Fits_Size + (Fails_Size - Fits_Size) div 2;
      if Fits(Size) then Fits_Size := Size else Fails_Size := Size;
    end;
    MaxAvail := Fits_Size;
  end;
  ReturnNilIfGrowHeapFails := Saved_Return_Nil;
end;

procedure Noise(Kind: Noise_Kind);
begin
  if Kind = Bad then Write(#7);
end;

procedure Trim_fore_aft(var S: String);
var
  First, Last: Integer;
begin
  First := 1;
  while (First <= Length(S)) and (S[First] = ' ') do Inc(First);
  Last := Length(S);
  while (Last >= First) and (S[Last] = ' ') do Dec(Last);
  S := Copy(S, First, Last - First + 1);
end;

function Two_Digits(N: Word): String;
var
  S: String;
begin
  Str(N, S);
  if Length(S) < 2 then S := '0' + S;
  Two_Digits := S;
end;

function Time_Stamp: String;
var
  Year, Month, Day, Day_Of_Week, Hour, Minute, Second, Hundredths: Word;
  S: String;
begin
  GetDate(Year, Month, Day, Day_Of_Week);
  GetTime(Hour, Minute, Second, Hundredths);
  Str(Year, S);
  Time_Stamp := S + '-' + Two_Digits(Month) + '-' + Two_Digits(Day) + ' ' +
    Two_Digits(Hour) + ':' + Two_Digits(Minute) + ':' + Two_Digits(Second);
end;

procedure Open_Log;
begin
  if Log_Open then Exit;
  Assign(Outfile, Log_Name);
  {$I-}
  Append(Outfile);
  {$I+}
  if IOResult <> 0 then Rewrite(Outfile);
  Log_Open := True;
end;

procedure Close_Log_At_Exit;
begin
  ExitProc := Saved_Exit_Proc;
  if Log_Open then
  begin
    Close(Outfile);
    Log_Open := False;
  end;
end;

procedure Free_Lists;
var
  Wrong: Wrong_Answers_Ptr;
  Debug_Line: Debug_Lines_Ptr;
begin
  while RootErrorPtr <> nil do
  begin
    Wrong := RootErrorPtr;
    RootErrorPtr := Wrong^.next;
    Dispose(Wrong);
  end;
  while RootDebugLinePtr <> nil do
  begin
    Debug_Line := RootDebugLinePtr;
    RootDebugLinePtr := Debug_Line^.next;
    Dispose(Debug_Line);
  end;
  TempPtr := nil;
  GenTempPtr := nil;
  TempDebugLinePtr := nil;
  GenTempDebugPtr := nil;
end;

procedure Begin_Question(Watched: Boolean);
begin
  { A question without wrong answers or without an answer leaves these as
    they are, so nothing of the previous question may be left in them. }
  Free_Lists;
  question := '';
  question2 := '';
  true_answer := 0;
  if Watched then Open_Log;
end;

{ Writes the question text word by word, breaking lines between words; the
  text may run on from question into question2. }
procedure Show_Question;
var
  Total, I, Column: Integer;
  Word: String;
  C: Char;

  procedure Put_Word;
  begin
    if Word = '' then Exit;
    if (Column > 0) and (Column + 1 + Length(Word) > Line_Width) then
    begin
      WriteLn;
      Column := 0;
    end;
    if Column > 0 then
    begin
      Write(' ');
      Inc(Column);
    end;
    Write(Word);
    Inc(Column, Length(Word));
    Word := '';
  end;

begin
  Total := Length(question) + Length(question2);
  Column := 0;
  Word := '';
  for I := 1 to Total do
  begin
    if I <= Length(question) then
      C := question[I]
    else
      C := question2[I - Length(question)];
    if C = ' ' then
      Put_Word
    else
    begin
      if Length(Word) = 255 then Put_Word;
      Word := Word + C;
    end;
  end;
  Put_Word;
  WriteLn;
end;

{ Reads lines until one holds a number.  False when the input ends first. }
function Read_Reply(var Reply: String; var Given: Real): Boolean;
var
  Code: Integer;
begin
  repeat
    Write('Your answer: ');
    if EOF(Input) then
    begin
      WriteLn;
      WriteLn('No answer given.');
      Input_Ended := True;
      Reply := '';
      Read_Reply := False;
      Exit;
    end;
    ReadLn(Reply);
    Trim_fore_aft(Reply);
    Val(Reply, Given, Code);
    if Code <> 0 then WriteLn('Please type a number, such as 12 or 3.5.');
  until Code = 0;
  Read_Reply := True;
end;

function Same_Value(A, B: Real): Boolean;
begin
  { The small extra keeps a reply exactly on the border from failing on the
    rounding of its binary form. }
  Same_Value := Abs(A - B) <= Tolerance * (1 + 1E-9);
end;

function Matching_Wrong_Answer(Given: Real): Wrong_Answers_Ptr;
var
  Wrong: Wrong_Answers_Ptr;
begin
  Wrong := RootErrorPtr;
  while (Wrong <> nil) and not Same_Value(Given, Wrong^.value) do
    Wrong := Wrong^.next;
  Matching_Wrong_Answer := Wrong;
end;

function Ask_Student_Name: Boolean;
begin
  repeat
    Write('Your name: ');
    if EOF(Input) then
    begin
      WriteLn;
      WriteLn('No name given.');
      Input_Ended := True;
      Ask_Student_Name := False;
      Exit;
    end;
    ReadLn(Student_Name);
    Trim_fore_aft(Student_Name);
  until Student_Name <> '';
  Ask_Student_Name := True;
end;

{ The kit's lines that follow the trace block: the question's unit, the
  student, and the lines of the question's .SAV file, which hold every value
  the question was given (its strings too, which the trace leaves out), so
  that the question's wrong answers can be worked out again from the log. }
procedure Log_Record_Head;
var
  Saved: Text;
  Line: String;
begin
  WriteLn(OutFile, Unit_Line, Progname_string);
  WriteLn(OutFile, Name_Line, Student_Name);
  Assign(Saved, Progname_string + '.SAV');
  {$I-}
  Reset(Saved);
  {$I+}
  if IOResult <> 0 then Exit;
  while not EOF(Saved) do
  begin
    ReadLn(Saved, Line);
    WriteLn(OutFile, Saved_Line, Line);
  end;
  Close(Saved);
end;

procedure Log_Reply(const Reply: String; Right: Boolean);
var
  Debug_Line: Debug_Lines_Ptr;
begin
  WriteLn(OutFile, Reply_Line, Reply);
  if Right then WriteLn(OutFile, 'right') else WriteLn(OutFile, 'wrong');
  Debug_Line := RootDebugLinePtr;
  while Debug_Line <> nil do
  begin
    WriteLn(OutFile, Debug_Line^.line);
    Debug_Line := Debug_Line^.next;
  end;
end;

function Ask_Student(var Grade: Integer; Watched: Boolean): Boolean;
var
  Reply: String;
  Given: Real;
  Right: Boolean;
  Wrong: Wrong_Answers_Ptr;
begin
  if Watched then Log_Record_Head;
  Show_Question;
  Right := False;
  if Read_Reply(Reply, Given) then
  begin
    Right := Same_Value(Given, true_answer);
    if Right then
      WriteLn('Right.')
    else
    begin
      WriteLn('Wrong.');
      Wrong := Matching_Wrong_Answer(Given);
      if Wrong <> nil then WriteLn(Wrong^.remark);
    end;
  end;
  if Right then Inc(Grade);
  if Watched then Log_Reply(Reply, Right);
  Free_Lists;
  Ask_Student := Right;
end;

begin
  RootErrorPtr := nil;
  RootDebugLinePtr := nil;
  Student_Name := '';
  Input_Ended := False;
  Log_Open := False;
  Saved_Exit_Proc := ExitProc;
  ExitProc := @Close_Log_At_Exit;
end.
