unit drawnq;

{ The question under check: the Init_Question procedure of its include file,
  compiled in Turbo Pascal mode on the test kit's unit, as the question units
  of a test are.  Its .SAV file is kept in memory (savfile). }

interface

procedure Init_Question;
{ Whether an address is in the code of Init_Question, the question's own. }
function In_Question_Code(Address: CodePointer): Boolean;

implementation

uses testkit, savfile;

var
  Largest_Block: LongInt;
  Largest_Block_Known: Boolean;

{ The check draws the question a thousand times in one process, freeing its
  lists after each draw, so the largest free block stays what it was at the
  first draw.  Finding it anew (a trial allocation of up to 2 GB) for every
  wrong answer and debug line would take most of the check's time. }
function MaxAvail: LongInt;
begin
  if not Largest_Block_Known then
  begin
    Largest_Block := testkit.MaxAvail;
    Largest_Block_Known := True;
  end;
  MaxAvail := Largest_Block;
end;

{ Every Assign of the question's text, its .SAV file's among them; the
  system's own Assign of other kinds of files stays within reach. }
procedure Assign(var T: Text; const Name: String); overload;
begin
  Assign_Text(T, Name);
end;

{$I QUESTION.IN1}

{ Follows Init_Question in the unit's code: where the question's code ends. }
procedure End_Of_Question_Code;
begin
end;

function In_Question_Code(Address: CodePointer): Boolean;
begin
  In_Question_Code := (PtrUInt(Address) >= PtrUInt(@Init_Question)) and
    (PtrUInt(Address) < PtrUInt(@End_Of_Question_Code));
end;

begin
  Largest_Block_Known := False;
end.
