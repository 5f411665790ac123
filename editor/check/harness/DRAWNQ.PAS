unit drawnq;

{ The question under check: the Init_Question procedure of its include file,
  compiled in Turbo Pascal mode on the test kit's unit, as the question units
  of a test are. }

interface

procedure Init_Question;

implementation

uses testkit;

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

{$I QUESTION.IN1}

begin
  Largest_Block_Known := False;
end.
