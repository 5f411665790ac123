program student;

{ The test program: asks for the student's name, then the questions bound
  into it one after the other, and tells the student how many were right.
  The makefile TESTRUN<n> defines WITH_Q1 ... WITH_Q<n> for the n question
  units of the test.  When standard input ends, the test ends where it
  stands. }

uses
  testkit
  {$IFDEF WITH_Q1} , q1ovr {$ENDIF}
  {$IFDEF WITH_Q2} , q2ovr {$ENDIF}
  {$IFDEF WITH_Q3} , q3ovr {$ENDIF}
  {$IFDEF WITH_Q4} , q4ovr {$ENDIF}
  {$IFDEF WITH_Q5} , q5ovr {$ENDIF}
  {$IFDEF WITH_Q6} , q6ovr {$ENDIF}
  {$IFDEF WITH_Q7} , q7ovr {$ENDIF}
  {$IFDEF WITH_Q8} , q8ovr {$ENDIF}
  {$IFDEF WITH_Q9} , q9ovr {$ENDIF}
  ;

type
  Question_Function = function(var grade: Integer): Boolean;

var
  Grade, Asked: Integer;

procedure Ask(Question: Question_Function);
begin
  if Input_Ended then Exit;
  Inc(Asked);
  WriteLn;
  WriteLn('Question ', Asked);
  Question(Grade);
end;

begin
  { Once, so that a student without .SAV files gets values of their own. }
  Randomize;
  Grade := 0;
  Asked := 0;
  if not Ask_Student_Name then Exit;
  {$IFDEF WITH_Q1} Ask(Q1); {$ENDIF}
  {$IFDEF WITH_Q2} Ask(Q2); {$ENDIF}
  {$IFDEF WITH_Q3} Ask(Q3); {$ENDIF}
  {$IFDEF WITH_Q4} Ask(Q4); {$ENDIF}
  {$IFDEF WITH_Q5} Ask(Q5); {$ENDIF}
  {$IFDEF WITH_Q6} Ask(Q6); {$ENDIF}
  {$IFDEF WITH_Q7} Ask(Q7); {$ENDIF}
  {$IFDEF WITH_Q8} Ask(Q8); {$ENDIF}
  {$IFDEF WITH_Q9} Ask(Q9); {$ENDIF}
  WriteLn;
  WriteLn('Right answers: ', Grade, ' of ', Asked, '.');
end.
