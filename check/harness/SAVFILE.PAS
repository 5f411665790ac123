unit savfile;

{ The .SAV file of the question under check, kept in memory.  Every draw
  writes one and the harness reads it back: on disk, making, reading and
  removing a file for every draw costs more than the draw itself.  The
  question's text opens it as the test program does (Assign, Reset, Rewrite,
  WriteLn, ReadLn, Close) through a text file driver of this unit's own, so
  that it holds the very bytes the file would and fails where the file
  would. }

{$MODE OBJFPC}{$H+}

interface

{ Assign as the question's text and the harness call it: the question's .SAV
  file (Progname_string + '.SAV') is the one in memory, any other name a file
  on disk. }
procedure Assign_Text(var T: Text; const Name: ShortString);

{ Leaves no .SAV file: the next Reset of it fails, as at the start of a draw
  that makes new values. }
procedure Forget_Saved;

{ Leaves a .SAV file of these bytes: the next Reset of it reads them, as in a
  test taken again. }
procedure Restore_Saved(const Content: AnsiString);

implementation

uses testkit;

type
  PSizeInt = ^SizeInt;

var
  Saved: AnsiString;
  Saved_Exists: Boolean;

{ Where a reader of the file stands, kept in its text file's own record. }
function Read_Position(var T: TextRec): PSizeInt;
begin
  Result := PSizeInt(@T.UserData);
end;

procedure Saved_Write(var T: TextRec);
var
  Length_Before: SizeInt;
begin
  if T.BufPos = 0 then Exit;
  Length_Before := Length(Saved);
  SetLength(Saved, Length_Before + T.BufPos);
  Move(T.BufPtr^, Saved[Length_Before + 1], T.BufPos);
  T.BufPos := 0;
end;

procedure Saved_Read(var T: TextRec);
var
  Count: SizeInt;
begin
  Count := Length(Saved) - Read_Position(T)^;
  if Count > T.BufSize then Count := T.BufSize;
  if Count > 0 then Move(Saved[Read_Position(T)^ + 1], T.BufPtr^, Count);
  Inc(Read_Position(T)^, Count);
  T.BufPos := 0;
  T.BufEnd := Count;
end;

procedure Saved_Close(var T: TextRec);
begin
end;

{ As the system opens a text file on disk, with its errors: Reset and Append
  of a file that is not there fail with error 2 (file not found), Rewrite
  makes it anew and empty. }
procedure Saved_Open(var T: TextRec);
begin
  T.CloseFunc := @Saved_Close;
  T.FlushFunc := nil;
  if ((T.Mode = fmInput) or (T.Mode = fmAppend)) and not Saved_Exists then
  begin
    InOutRes := 2;
    Exit;
  end;
  case T.Mode of
    fmInput:
      begin
        Read_Position(T)^ := 0;
        T.InOutFunc := @Saved_Read;
      end;
    fmOutput:
      begin
        Saved := '';
        Saved_Exists := True;
        T.InOutFunc := @Saved_Write;
      end;
    fmAppend:
      begin
        T.Mode := fmOutput;
        T.InOutFunc := @Saved_Write;
      end;
  else
    InOutRes := 102;
  end;
end;

procedure Assign_Text(var T: Text; const Name: ShortString);
begin
  System.Assign(T, Name);
  if Name = Progname_string + '.SAV' then TextRec(T).OpenFunc := @Saved_Open;
end;

procedure Forget_Saved;
begin
  Saved := '';
  Saved_Exists := False;
end;

procedure Restore_Saved(const Content: AnsiString);
begin
  Saved := Content;
  Saved_Exists := True;
end;

end.
