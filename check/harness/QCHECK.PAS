program qcheck;

{ Draws a question many times, as the test program would for as many
  students, and records each draw for quill's check.

  Usage: qcheck DRAWS SEED RECORDS FIRST DRAW-TIME [SAVED]

  Makes draws FIRST to DRAWS (from 1): draw d starts from RandSeed =
  SEED + d - 1 with no .SAV file, so every draw makes new values.  With
  SAVED, a file of a line a draw, each the bytes of a .SAV file in
  hexadecimal, draw d starts with the .SAV file of line d instead and takes
  its values from it, as a test taken again does.  A run-time
  error ends only its own draw; a draw that runs longer than DRAW-TIME
  milliseconds is ended by a timer at the place it had reached, and one that
  tries to start a process or another program fails there too.  RECORDS is
  made anew and gets one record a draw, each written whole before the next
  draw starts, so that the check knows which draw was running when the
  program ended: lines of fields separated by one blank, text as hexadecimal
  bytes, numbers as the hexadecimal bits of a double:

    D draw seed
    F class message source line calls  the draw failed
    H calls                            the draw called Halt
    Q question question2
    A answer                           only when the draw set the answer
    W value same-as-answer first-equal remark
                                       one a wrong answer, in list order;
                                       first-equal is the number of the
                                       first earlier wrong answer it cannot
                                       be told from (0: none)
    V value                            one a line of the .SAV file
    .                                  end of the draw

  where source and line are those of the failing instruction, and calls are
  the lines of QUESTION.IN1, up to four, of the question's calls that were
  being made (the nearest first): a failure in a routine of the kit or of
  the system is found on the line that called it.

  and after the last record either E (every draw made) or R: the program
  ended after that draw, which may have left it unsound (a time-out, memory
  or the records' size used up, a Halt), and is to be started again from the
  next draw.  Without E or R the program was ended in the draw after the
  last record. }

{$MODE OBJFPC}{$H+}

{ The timer's handler takes the interrupted instruction and stack from the
  registers the kernel saved, whose layout is the CPU's and the system's. }
{$IF NOT (DEFINED(CPUX86_64) AND DEFINED(LINUX))}
{$FATAL The draw timer of QCHECK.PAS reads x86_64 Linux registers (On_Alarm): port it to this target first}
{$ENDIF}

{ SysUtils makes run-time errors exceptions, so that one ends only its draw.
  lnfodwrf reads the line information to name the line of an address (-gl
  would add it unasked, which is why the check compiles with -g instead). }
uses SysUtils, BaseUnix, Syscall, lnfodwrf, testkit, savfile, drawnq;

const
  Question_Name = 'CHECK';
  { The signal the kernel sends for a system call the filter refuses, and
    what the timer's SIGALRM comes with, which one sent by a process lacks. }
  Sig_Bad_Call = 31;
  Si_Kernel = $80;
  { A signalling NaN that no formula makes: true_answer holds it until the
    draw sets the answer.  Compared as bits, never as a number. }
  Unset_Answer = QWord($7FF0DEADC0DE0001);
  { Kept back from the start, so that a draw that used up the memory can
    still be recorded. }
  Reserve_Size = 1024 * 1024;
  { The exit statuses when the program is called wrongly or cannot set its
    timer, and when the records cannot be written. }
  Cannot_Start = 2;
  Records_Failed = 3;
  { How far up the stack a failure looks for the question's calls. }
  Stack_Words = 16384;

type
  EDrawTimeOut = class(Exception);
  EStartsProcess = class(Exception);

  TTimeValue = record
    Seconds, Microseconds: Int64;
  end;
  TIntervalTimer = record
    Interval, Value: TTimeValue;
  end;

var
  { Beyond this the records file is not let grow: the program ends after the
    draw and is started again with a new file.  Half the file size limit, so
    that a record never meets it. }
  Records_Bound: Int64 = 32 * 1024 * 1024;
  Records_Name: AnsiString;
  Records_Fd: cint;
  Records_Size: Int64;
  { The record of the draw being made, written whole at its end: its first
    Record_Length bytes.  The string only grows, so that a record is made
    without allocating. }
  Record_Text: AnsiString;
  Record_Length: SizeInt;
  Draw_Line: AnsiString;
  Draw_Time: Int64;   { microseconds }
  { The question's own code runs: a time-out or a Halt belongs to the draw. }
  In_Draw: Boolean;
  { Where the question's code was when a signal ended its draw. }
  Stopped_At: CodePointer;
  { The question's calls under which the draw failed, the nearest first. }
  Calls: array[0..3] of CodePointer;
  Call_Count: Integer;
  Run_Time_Error_Proc: TErrorProc;
  Reserve: Pointer;
  { The .SAV file each draw starts with, from draw 1; none: no draw has one. }
  Saved_Files: array of AnsiString;
  Answer_Bits: QWord absolute true_answer;
  Hex_Digits: array[0..15] of Char = '0123456789ABCDEF';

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

{ The routines that make a record run for every byte of it: without the
  checks the question's code is compiled with, which they have no use for. }
{$PUSH}{$R-}{$Q-}{$S-}

{ Room for Count more bytes at the end of the record. }
function Room(Count: SizeInt): PChar;
begin
  if Record_Length + Count > Length(Record_Text) then SetLength(Record_Text, 2 * (Record_Length + Count));
  Result := PChar(Record_Text) + Record_Length;
  Inc(Record_Length, Count);
end;

procedure Put_Char(C: Char);
begin
  Room(1)^ := C;
end;

procedure Put_Text(const S: AnsiString);
begin
  if S <> '' then Move(PChar(S)^, Room(Length(S))^, Length(S));
end;

{ Text as its bytes in hexadecimal, written straight into the record. }
procedure Put_Hex_Bytes(From: PByte; Count: SizeInt);
var
  Into: PChar;
  Last: PByte;
begin
  Into := Room(2 * Count);
  Last := From + Count;
  while From < Last do
  begin
    Into[0] := Hex_Digits[From^ shr 4];
    Into[1] := Hex_Digits[From^ and 15];
    Inc(Into, 2);
    Inc(From);
  end;
end;

procedure Put_Hex(const S: AnsiString); overload;
begin
  Put_Hex_Bytes(PByte(S), Length(S));
end;

procedure Put_Hex(const S: ShortString); overload;
begin
  Put_Hex_Bytes(@S[1], Length(S));
end;

{$POP}

{ A whole line. }
procedure Put(const Line: AnsiString);
begin
  Put_Text(Line);
  Put_Char(#10);
end;

{ The record of a draw begins anew with its first line. }
procedure Begin_Record(const First_Line: AnsiString);
begin
  Record_Length := 0;
  Put(First_Line);
end;

{ Writes the record made so far in one piece; a program that cannot write its
  records ends, saying why. }
procedure Write_Record;
var
  Done, N: SizeInt;
begin
  Done := 0;
  while Done < Record_Length do
  begin
    N := fpWrite(Records_Fd, PChar(Record_Text)[Done], Record_Length - Done);
    if N < 0 then
    begin
      if fpGetErrno = ESysEINTR then Continue;
      WriteLn(StdErr, 'qcheck: cannot write ', Records_Name, ': error ', fpGetErrno);
      Halt(Records_Failed);
    end;
    Inc(Done, N);
  end;
  Inc(Records_Size, Record_Length);
  Record_Length := 0;
end;

procedure Set_Timer(Microseconds: Int64);
var
  Timer: TIntervalTimer;
begin
  FillChar(Timer, SizeOf(Timer), 0);
  Timer.Value.Seconds := Microseconds div 1000000;
  Timer.Value.Microseconds := Microseconds mod 1000000;
  do_syscall(syscall_nr_setitimer, 0 { ITIMER_REAL }, TSysParam(@Timer), 0);
end;

{ Notes the question's calls on the stack from Start upwards: the words that
  are addresses in the question's code, return addresses of the calls it was
  making.  Only reads memory, so that a signal handler may use it. }
procedure Note_Question_Calls(Start: PtrUInt);
var
  Word: PCodePointer;
  Top: PtrUInt;
  I: Integer;
begin
  Call_Count := 0;
  Top := PtrUInt(StackTop);
  Word := PCodePointer(Start and not PtrUInt(7));
  I := 0;
  while (PtrUInt(Word) + SizeOf(CodePointer) <= Top) and (I < Stack_Words) and
    (Call_Count <= High(Calls)) do
  begin
    if In_Question_Code(Word^) then
    begin
      Calls[Call_Count] := Word^;
      Inc(Call_Count);
    end;
    Inc(Word);
    Inc(I);
  end;
end;

{ A run-time error, found where the stack still holds the way to it: the
  question's call on that way is noted before the error becomes an
  exception. }
procedure On_Run_Time_Error(Number: LongInt; Address: CodePointer; Frame: Pointer);
begin
  if In_Draw then Note_Question_Calls(PtrUInt(get_frame));
  { Memory used up, in small blocks as in large ones: raising the exception
    takes some of its own. }
  if (Number = 203) and (Reserve <> nil) then
  begin
    FreeMem(Reserve);
    Reserve := nil;
  end;
  Run_Time_Error_Proc(Number, Address, Frame);
end;

procedure Raise_Time_Out;
begin
  raise EDrawTimeOut.Create('time-out') at Stopped_At, Pointer(get_frame);
end;

procedure Raise_Starts_Process;
begin
  raise EStartsProcess.Create('process') at Stopped_At, Pointer(get_frame);
end;

{ Makes the code a signal interrupted go on in Raiser, as if it had called it
  there, so that the exception comes from the place the draw had reached.
  The fake call goes below the red zone, with the stack aligned as at a
  call. }
procedure Raise_Where_Stopped(Context: PSigContext; Raiser: CodePointer);
var
  SP: PtrUInt;
begin
  Stopped_At := CodePointer(Context^.rip);
  Note_Question_Calls(Context^.rsp);
  SP := ((Context^.rsp - 128) and not PtrUInt(15)) - SizeOf(PtrUInt);
  PPtrUInt(SP)^ := Context^.rip;
  Context^.rsp := SP;
  Context^.rip := PtrUInt(Raiser);
end;

{ Ends the program by the signal it is handling, as that signal's default
  would have. }
procedure End_By_Signal(Sig: cint);
begin
  fpSignal(Sig, SignalHandler(SIG_DFL));
  fpKill(fpGetPid, Sig);
end;

{ SIGALRM while the question's code runs: the draw's time is up.  A SIGALRM
  that a process sent (the question's own, to itself) is no time-out: it
  ends the program, as it would the test program. }
procedure On_Alarm(Sig: cint; Info: PSigInfo; Context: PSigContext); cdecl;
begin
  if Info^.si_code <> Si_Kernel then End_By_Signal(Sig)
  else if In_Draw then Raise_Where_Stopped(Context, @Raise_Time_Out);
end;

{ A system call the filter refuses: the question tried to start a process
  or another program, which fails its draw where it tried. }
procedure On_Bad_Call(Sig: cint; Info: PSigInfo; Context: PSigContext); cdecl;
begin
  if In_Draw then Raise_Where_Stopped(Context, @Raise_Starts_Process);
end;

{ SA_NODEFER: the handler does not return to the code it interrupted, so the
  signal must not stay blocked. }
function Handle(Sig: cint; Handler: Pointer): Boolean;
var
  Action: SigActionRec;
begin
  FillChar(Action, SizeOf(Action), 0);
  Action.sa_handler := SigActionHandler(Handler);
  Action.sa_flags := SA_SIGINFO or SA_NODEFER;
  fpSigEmptySet(Action.sa_mask);
  Handle := fpSigAction(Sig, @Action, nil) = 0;
end;

procedure Install_Timer;
begin
  if not Handle(SIGALRM, @On_Alarm) or not Handle(Sig_Bad_Call, @On_Bad_Call) then
  begin
    WriteLn(StdErr, 'qcheck: cannot set the draw timer');
    Halt(Cannot_Start);
  end;
end;

{$PUSH}{$PACKRECORDS C}
type
  TSockFilter = record
    Code: Word;
    Jump_True, Jump_False: Byte;
    K: LongWord;
  end;
  TSockFprog = record
    Length: Word;
    Filter: ^TSockFilter;
  end;
{$POP}

const
  { The filter, in the kernel's BPF: a call of another architecture's, an
    x32 call, clone, fork, vfork, execve, execveat and clone3 are refused
    with SIGSYS; everything else is let through. }
  Bpf_Load_Word = $20;
  Bpf_Jump_Equal = $15;
  Bpf_Jump_At_Least = $35;
  Bpf_Return = $06;
  Audit_Arch_X86_64 = $C000003E;
  Seccomp_Allow = $7FFF0000;
  Seccomp_Trap = $00030000;
  Process_Filter: array[0..11] of TSockFilter = (
    (Code: Bpf_Load_Word; Jump_True: 0; Jump_False: 0; K: 4),
    (Code: Bpf_Jump_Equal; Jump_True: 0; Jump_False: 9; K: Audit_Arch_X86_64),
    (Code: Bpf_Load_Word; Jump_True: 0; Jump_False: 0; K: 0),
    (Code: Bpf_Jump_At_Least; Jump_True: 7; Jump_False: 0; K: $40000000),
    (Code: Bpf_Jump_Equal; Jump_True: 6; Jump_False: 0; K: 56),
    (Code: Bpf_Jump_Equal; Jump_True: 5; Jump_False: 0; K: 57),
    (Code: Bpf_Jump_Equal; Jump_True: 4; Jump_False: 0; K: 58),
    (Code: Bpf_Jump_Equal; Jump_True: 3; Jump_False: 0; K: 59),
    (Code: Bpf_Jump_Equal; Jump_True: 2; Jump_False: 0; K: 322),
    (Code: Bpf_Jump_Equal; Jump_True: 1; Jump_False: 0; K: 435),
    (Code: Bpf_Return; Jump_True: 0; Jump_False: 0; K: Seccomp_Allow),
    (Code: Bpf_Return; Jump_True: 0; Jump_False: 0; K: Seccomp_Trap));
  Pr_Set_No_New_Privs = 38;
  Pr_Set_Seccomp = 22;
  Seccomp_Mode_Filter = 2;

{ From here on the program starts no process and runs no other program: a
  question that tries fails its draw where it tried.  Where the system has no
  such filter, quill ends what the question started once the program ends,
  and says so. }
procedure Refuse_New_Processes;
var
  Program_: TSockFprog;
begin
  Program_.Length := Length(Process_Filter);
  Program_.Filter := @Process_Filter[0];
  if do_syscall(syscall_nr_prctl, Pr_Set_No_New_Privs, 1, 0, 0, 0) = 0 then
    do_syscall(syscall_nr_prctl, Pr_Set_Seccomp, Seccomp_Mode_Filter, TSysParam(@Program_), 0, 0);
end;

procedure Close_Question_File;
begin
  {$I-}
  Close(OldQuestionFile);
  {$I+}
  if IOResult <> 0 then ;
end;

function Place(Address: CodePointer; var Source: ShortString): LongInt;
var
  Func: ShortString;
begin
  Func := '';
  Source := '';
  Result := 0;
  if (Address = nil) or not GetLineInfo(PtrUInt(Address), Func, Source, Result) then
  begin
    Source := '';
    Result := 0;
  end;
end;

function Call_Lines: AnsiString;
var
  Source: ShortString;
  I: Integer;
begin
  Result := '';
  for I := 0 to Call_Count - 1 do
    Result := Result + ' ' + IntToStr(Place(Calls[I], Source));
end;

procedure Record_Failure(E: Exception);
var
  Source: ShortString;
  Line: LongInt;
begin
  Line := Place(ExceptAddr, Source);
  Put_Text('F ');
  Put_Hex(E.ClassName);
  Put_Char(' ');
  Put_Hex(E.Message);
  Put_Char(' ');
  Put_Hex(Source);
  Put(' ' + IntToStr(Line) + Call_Lines);
end;

procedure Record_Wrong_Answers(Answer_Set: Boolean);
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
    Put_Text('W ' + Hex_Bits(Wrong^.value) + ' ' +
      Flag(Answer_Set and Same_Value(Wrong^.value, true_answer)) + ' ' +
      IntToStr(First_Equal) + ' ');
    Put_Hex(Wrong^.remark);
    Put_Char(#10);
    Wrong := Wrong^.next;
  end;
end;

procedure Record_Saved_Values;
var
  Saved: Text;
  Line: ShortString;
begin
  Assign_Text(Saved, Question_Name + '.SAV');
  {$I-}
  Reset(Saved);
  {$I+}
  if IOResult <> 0 then Exit;
  while not EOF(Saved) do
  begin
    ReadLn(Saved, Line);
    Put_Text('V ');
    Put_Hex(Line);
    Put_Char(#10);
  end;
  Close(Saved);
end;

procedure Record_Draw;
var
  Answer_Set: Boolean;
begin
  Put_Text('Q ');
  Put_Hex(question);
  Put_Char(' ');
  Put_Hex(question2);
  Put_Char(#10);
  Answer_Set := Answer_Bits <> Unset_Answer;
  if Answer_Set then Put('A ' + Hex_Bits(true_answer));
  Record_Wrong_Answers(Answer_Set);
  Record_Saved_Values;
end;

{ Ends the program after the record written last; the check starts it again
  from the next draw. }
procedure Restart_After_Draw;
begin
  Put('R');
  Write_Record;
  fpClose(Records_Fd);
  Halt(0);
end;

{ A Halt in the question's code ends the program in its draw: the draw is
  recorded as one that called it, where it did. }
procedure On_Exit;
begin
  if not In_Draw then Exit;
  In_Draw := False;
  Set_Timer(0);
  Begin_Record(Draw_Line);
  Note_Question_Calls(PtrUInt(get_frame));
  Put('H' + Call_Lines);
  Put('.');
  Put('R');
  Write_Record;
end;

procedure Draw(Number: LongInt; Seed: Cardinal);
var
  Restart: Boolean;
begin
  Draw_Line := 'D ' + IntToStr(Number) + ' ' + IntToStr(Seed);
  Begin_Record(Draw_Line);
  if Length(Saved_Files) = 0 then Forget_Saved else Restore_Saved(Saved_Files[Number - 1]);
  Begin_Question(False);
  Answer_Bits := Unset_Answer;
  Call_Count := 0;
  Restart := False;
  try
    RandSeed := Seed;
    { Set once the stack overflowed, which would keep the next overflow from
      being caught. }
    StackError := False;
    In_Draw := True;
    Set_Timer(Draw_Time);
    Init_Question;
    In_Draw := False;
    Set_Timer(0);
    Record_Draw;
  except
    on E: Exception do
    begin
      In_Draw := False;
      Set_Timer(0);
      if E is EOutOfMemory then
      begin
        FreeMem(Reserve);
        Reserve := nil;
      end;
      Begin_Record(Draw_Line);
      Record_Failure(E);
      Close_Question_File;
      Restart := (E is EDrawTimeOut) or (E is EOutOfMemory);
    end;
  end;
  Put('.');
  if Restart or (Records_Size + Record_Length > Records_Bound) then Restart_After_Draw;
  Write_Record;
end;

{ Ends the program on an argument it cannot take. }
procedure Refuse(const What: AnsiString; Argument: Integer);
begin
  WriteLn(StdErr, 'qcheck: bad ', What, ': ', ParamStr(Argument));
  Halt(Cannot_Start);
end;

function Hex_Value(C: Char): Integer;
begin
  case C of
    '0'..'9': Result := Ord(C) - Ord('0');
    'A'..'F': Result := Ord(C) - Ord('A') + 10;
  else
    Result := -1;
  end;
end;

{ The bytes of a line of hexadecimal digits; false when it holds anything else. }
function From_Hex(const Line: AnsiString; var Bytes: AnsiString): Boolean;
var
  I, High_Digit, Low_Digit: Integer;
begin
  Result := not Odd(Length(Line));
  SetLength(Bytes, Length(Line) div 2);
  I := 1;
  while Result and (I < Length(Line)) do
  begin
    High_Digit := Hex_Value(Line[I]);
    Low_Digit := Hex_Value(Line[I + 1]);
    Result := (High_Digit >= 0) and (Low_Digit >= 0);
    if Result then Bytes[(I + 1) div 2] := Chr(High_Digit * 16 + Low_Digit);
    Inc(I, 2);
  end;
end;

{ The .SAV files of the draws, from the file SAVED names: one for every draw. }
procedure Read_Saved_Files(Argument: Integer; Draws: LongInt);
var
  F: Text;
  Line: AnsiString;
  Count: LongInt;
begin
  System.Assign(F, ParamStr(Argument));
  {$I-}
  Reset(F);
  {$I+}
  if IOResult <> 0 then Refuse('file of .SAV files', Argument);
  SetLength(Saved_Files, Draws);
  Count := 0;
  while not EOF(F) and (Count < Draws) do
  begin
    ReadLn(F, Line);
    if not From_Hex(Line, Saved_Files[Count]) then Refuse('file of .SAV files', Argument);
    Inc(Count);
  end;
  Close(F);
  if Count < Draws then Refuse('file of .SAV files', Argument);
end;

var
  Draws, First, Number: LongInt;
  Base: QWord;
  Milliseconds: LongInt;
  Code: Integer;
  Limit: TRLimit;

begin
  if (ParamCount < 5) or (ParamCount > 6) then
  begin
    WriteLn(StdErr, 'usage: qcheck DRAWS SEED RECORDS FIRST DRAW-TIME [SAVED]');
    Halt(Cannot_Start);
  end;
  Val(ParamStr(1), Draws, Code);
  if (Code <> 0) or (Draws < 1) then Refuse('number of draws', 1);
  Val(ParamStr(2), Base, Code);
  if (Code <> 0) or (Base > High(Cardinal)) then Refuse('seed', 2);
  Val(ParamStr(4), First, Code);
  if (Code <> 0) or (First < 1) or (First > Draws) then Refuse('first draw', 4);
  Val(ParamStr(5), Milliseconds, Code);
  if (Code <> 0) or (Milliseconds < 1) then Refuse('draw time', 5);
  Draw_Time := Int64(Milliseconds) * 1000;
  if ParamCount = 6 then Read_Saved_Files(6, Draws);
  Records_Name := ParamStr(3);
  Records_Fd := fpOpen(Records_Name, O_WRONLY or O_CREAT or O_TRUNC, &600);
  if Records_Fd < 0 then
  begin
    WriteLn(StdErr, 'qcheck: cannot make ', Records_Name, ': error ', fpGetErrno);
    Halt(Records_Failed);
  end;
  Records_Size := 0;
  if (FpGetRLimit(RLIMIT_FSIZE, @Limit) = 0) and (Limit.rlim_cur div 2 < QWord(Records_Bound)) then
    Records_Bound := Limit.rlim_cur div 2;
  { Every draw frees the lists of the draw before and allocates its own, so
    that blocks of a size all come free at once: the heap keeps what it would
    otherwise give back to the system and ask for again, which would cost more
    than the draw. }
  MaxKeptOSChunks := High(MaxKeptOSChunks);
  GetMem(Reserve, Reserve_Size);
  In_Draw := False;
  AddExitProc(@On_Exit);
  Run_Time_Error_Proc := ErrorProc;
  ErrorProc := @On_Run_Time_Error;
  Install_Timer;
  Refuse_New_Processes;
  Progname_string := Question_Name;
  for Number := First to Draws do
    Draw(Number, Cardinal((Base + QWord(Number - 1)) and High(Cardinal)));
  Begin_Record('E');
  Write_Record;
  fpClose(Records_Fd);
end.
