/*
 * Writes the Pascal source of the procedure Init_Question from a question's items. INCLUDE_TEXT
 * passes one PASCAL_TEXT buffer through the write_ functions, which walk the list anew and pick
 * items by KIND. Their order is that of the generated program: declarations, loading or making the
 * values, their text forms, then the question, answers and debug lines. The dialog is called upon
 * for number widths and for a missing answer.
 */
#include "include_text.h"

#include <initializer_list>

#include "toolkit/string_helpers.h"

namespace KUPROCS {
namespace {

// The total length of question pieces that the first question variable takes.
constexpr int kQuestionCapacity = 250;

class PASCAL_TEXT {
 public:
  void line(std::string_view text = {}) {
    bytes_ += text;
    bytes_ += "\r\n";
  }
  void lines(std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) line(t);
  }
  // Moves the text out, so it is to be called once, after the last line.
  std::string take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Kind letters compared as the file would hold them in upper case.
char kind_of(const OPLINES& item) { return tk::UPCASE(item.KIND); }
bool is_variable(const OPLINES& item) {
  const char k = kind_of(item);
  return k == 'I' || k == 'R' || k == 'S';
}
bool is_number(const OPLINES& item) {
  const char k = kind_of(item);
  return k == 'I' || k == 'R';
}

void write_declarations(PASCAL_TEXT& out, const ITEMLIST& items) {
  out.line("PROCEDURE Init_Question;");
  if (items.empty()) return;
  // The dummy opens the name list, so a variable can start with a comma and the list stays valid
  // Pascal even with no variable of that type: dummy_i, then ,I_N, then : Integer;
  out.lines({"VAR", "  dummy_i {integer, may be deleted}", "           {integer variables follow:}"});
  for (const OPLINES& item : items)
    if (kind_of(item) == 'I') out.line("  ," + item.LINE);
  out.lines({"        : Integer;", "", "       {real variables follow:}", " dummy_r {real, may be deleted}"});
  for (const OPLINES& item : items)
    if (kind_of(item) == 'R') out.line("  ," + item.LINE);
  out.lines({" : Real;", "", "       {string variables follow:}", " dummy_s {string, may be deleted}"});
  for (const OPLINES& item : items) {
    if (is_number(item)) out.line(" ,A_" + item.LINE);
    if (kind_of(item) == 'S') out.line("  ," + item.LINE);
  }
  out.line(" : String;");
}

// The generated code reads the values from the .SAV file if it opens, else works them out and
// saves them. The file holds bare values, one a line, so the reading and writing loops must take
// the same variables in the same order. {$I-} lets a missing file set IOResult instead of halting
// the program.
void write_saved_values(PASCAL_TEXT& out, const ITEMLIST& items) {
  out.lines({"", "BEGIN", "{$I-}", "Assign (OldQuestionFile,Progname_string+'.SAV');", "Reset(OldQuestionFile);",
             "{$I+}", "IF IOResult = 0 THEN {this is a repeat, there was a .SAV file}", "   BEGIN"});
  for (const OPLINES& item : items)
    if (is_variable(item)) out.line("ReadLn(OldQuestionFile," + item.LINE + ");");
  out.lines({"  Close(OldQuestionFile);", "  END", "  else  {there was no .SAV file, must generate new values}",
             "  BEGIN", " {question creation section ", "           creating new values for student variables}", ""});
  // The assignments run in list order, so a formula can build on variables before it but not on
  // later ones, which have no value yet.
  for (const OPLINES& item : items)
    if (is_variable(item)) out.line(item.LINE + " := " + item.LINE_2 + ";");
  out.lines({" ReWrite(OldQuestionFile);{ create the .SAV file just in case",
             "                            student needs to quit and do it again}"});
  for (const OPLINES& item : items)
    if (is_variable(item)) out.line("WriteLn(OldQuestionFile," + item.LINE + ");");
  out.lines({"Close(OldQuestionFile)", "  END;", ""});
}

// Only items that hold an upper-case 'I' or 'R' get a text form of a set width.
void write_number_formatting(PASCAL_TEXT& out, const ITEMLIST& items, const INCLUDE_DIALOG& dialog) {
  if (!items.empty()) {
    out.line();
    for (const OPLINES& item : items) {
      if (item.KIND != 'I' && item.KIND != 'R') continue;
      // The width goes in as Pascal text after the colon: "4:2" for R_X gives STR(R_X:4:2,A_R_X);
      const std::string TEMPLINE = dialog.width(item);
      out.line("STR(" + item.LINE + ":" + TEMPLINE + ",A_" + item.LINE + ");");
      out.line("Trim_fore_aft(A_" + item.LINE + ");");
    }
  }
  out.line();
}

// Pieces go to `question` while their total length stays within its capacity; the piece that
// passes it and every later one go to `question2`.
void write_question_text(PASCAL_TEXT& out, const ITEMLIST& items) {
  int Q_LENGTH = 0;
  std::string TMP_CHR;
  out.lines({"question := '';", "question2 := '';"});
  for (const OPLINES& item : items) {
    if (item.KIND != 'Q') continue;
    // Counts the piece as source, quotes included, not the text it yields. Pieces of 200, 40 and
    // 30 reach 200, 240 and 270, so the third goes to question2; a total of exactly 250 still
    // fits.
    Q_LENGTH += static_cast<int>(item.LINE.size());
    if (Q_LENGTH > kQuestionCapacity && TMP_CHR.empty()) TMP_CHR = "2";
    out.line("question" + TMP_CHR + " := question" + TMP_CHR + " + " + item.LINE + ";");
  }
  out.line();
}

// Generates a linked list: the first wrong answer becomes the root, and a later one is hung on
// TempPtr^.next before TempPtr moves to it. Setting next to nil at once keeps the list ended.
// Q_LENGTH counts answers here, not characters.
void write_wrong_answers(PASCAL_TEXT& out, const ITEMLIST& items) {
  int Q_LENGTH = 0;
  for (const OPLINES& item : items) {
    if (kind_of(item) != 'E') continue;
    ++Q_LENGTH;
    out.lines({" ", "If MaxAvail < Sizeof(Wrong_Answers) then", "  BEGIN", "    WriteLn('Not enough memory');",
               "    Noise(Bad);", "    halt;", "  END ELSE", "  BEGIN"});
    if (Q_LENGTH == 1)
      out.lines({"    New(RootErrorPtr);", "    TempPtr := RootErrorPtr;"});
    else
      out.lines({"    New(GenTempPtr);", "    TempPtr^.next := GenTempPtr;", "    TempPtr := GenTempPtr;"});
    out.line("    TempPtr^.next := nil;");
    out.line("    TempPtr^.value := " + item.LINE + ";");
    // The remark is plain text, so its apostrophes are doubled to stay inside the literal; the
    // value is an expression and goes in as it is.
    out.line("    TempPtr^.remark := '" + pascal_literal_text(item.LINE_2) + "';");
    out.line("  END;");
  }
  out.line();
}

void write_true_answer(PASCAL_TEXT& out, const ITEMLIST& items, const INCLUDE_DIALOG& dialog) {
  bool answered = false;
  for (const OPLINES& item : items) {
    if (kind_of(item) != 'A') continue;
    // With several answer items the last assignment wins when the program runs.
    out.line("true_answer := " + item.LINE + ";");
    answered = true;
  }
  if (!answered) dialog.no_answer();
  out.line();
}

void write_trace_block(PASCAL_TEXT& out, const ITEMLIST& items) {
  out.lines({"{$IFDEF Watch_Student}", " WriteLn(Outfile,Time_Stamp);", " WriteLn(OutFile,question);"});
  for (const OPLINES& item : items) {
    if (is_number(item)) out.line(" WriteLn(OutFile,'" + item.LINE + " = '," + item.LINE + ");");
    if (kind_of(item) == 'A') out.line(" WriteLn(OutFile,'answer = '," + item.LINE + ");");
  }
  out.lines({"{$ENDIF }", ""});
}

// Builds its list the way write_wrong_answers does. Its lines read the A_ strings, so the STR
// lines must come earlier. A number that is also the answer gets two entries, one for each item.
void write_debug_lines(PASCAL_TEXT& out, const ITEMLIST& items) {
  int Q_LENGTH = 0;
  for (const OPLINES& item : items) {
    if (!is_number(item) && kind_of(item) != 'A') continue;
    ++Q_LENGTH;
    out.lines({" ", "If MaxAvail < Sizeof(Debug_Lines) then", "    BEGIN", "      WriteLn('Not enough memory');",
               "      Noise(Bad);", "      halt;", "    END ELSE", "    BEGIN"});
    if (Q_LENGTH == 1)
      out.lines({"      New(RootDebugLinePtr);", "      TempDebugLinePtr := RootDebugLinePtr;"});
    else
      out.lines({"      New(GenTempDebugPtr);", "      TempDebugLinePtr^.next := GenTempDebugPtr;",
                 "      TempDebugLinePtr := GenTempDebugPtr;"});
    out.line("      TempDebugLinePtr^.next := nil;");
    out.line("      TempDebugLinePtr^.line := '" + item.LINE + " = ' + A_" + item.LINE + ";");
    out.line("    END;");
  }
}

}  // namespace

std::string_view DEFAULT_WIDTH(char kind) { return kind == 'R' ? "4:2" : "3"; }

std::string INCLUDE_TEXT(const ITEMLIST& items, const INCLUDE_DIALOG& dialog) {
  PASCAL_TEXT out;
  write_declarations(out, items);
  write_saved_values(out, items);
  write_number_formatting(out, items, dialog);
  write_question_text(out, items);
  write_wrong_answers(out, items);
  write_true_answer(out, items, dialog);
  write_trace_block(out, items);
  write_debug_lines(out, items);
  // Closes the BEGIN that write_saved_values opened.
  out.line("END {of .IN1};");
  return out.take();
}

// Leaves the enclosing quotes to the caller: Don't becomes Don''t.
std::string pascal_literal_text(std::string_view text) {
  std::string literal;
  for (char c : text) {
    literal += c;
    if (c == '\'') literal += '\'';
  }
  return literal;
}

}  // namespace KUPROCS
