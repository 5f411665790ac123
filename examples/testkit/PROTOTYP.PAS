unit PROTOovr;

{ The prototype of a question unit.  binder copies it to Q1OVR.PAS ... Q9OVR.PAS
  and rewrites every line that names the prototype or the default question
  file, and every line that switches a symbol off.  Those lines are replaced
  whole, so each stands alone here: a statement that needs one is split over
  two lines.  Comments keep the marker words in lower case, which binder
  copies unchanged. }

interface

function PROTO(VAR grade : Integer):Boolean;

implementation

uses testkit;

{ In the question units this line switches the student log on: binder turns
  the switch-off into a switch-on.  Put a dot after its brace to keep the log
  off. }
{$UNDEF Watch_Student}

{ The question's Init_Question, from the .IN1 file chosen for it. }
{$I INITQUES.IN1}

function PROTO(VAR grade : Integer):Boolean;
const
  Watched = {$IFDEF Watch_Student} True {$ELSE} False {$ENDIF};
begin
  Begin_Question(Watched);
  { Each question keeps its values in a .SAV file of its own name. }
  Progname_string :=
    'PROTO';
  Init_Question;
  PROTO
    := Ask_Student(grade, Watched);
end;

end.
