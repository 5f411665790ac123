/*
 * Writes a question's items as a Pascal procedure: declarations, saved or new values, number
 * strings, question text, wrong answers, the answer, a trace and debug lines. Each section walks
 * the whole list and picks its own kinds, so list order holds within a section. Lines gather in
 * PascalText, which hands them to the sink in pieces and, given a map, notes the item behind each
 * line. The sections' order matters because the Pascal runs from top to bottom: values are set
 * before they are formatted, and the A_ strings filled before the debug lines use them.
 */
#include "question/include_text.h"

#include <cstring>
#include <initializer_list>
#include <utility>

#include "toolkit/system/string_helpers.h"

namespace question {
namespace {

// Lines that stand the same for every item, joined once with their line ends.
class FixedLines {
 public:
  FixedLines(std::initializer_list<std::string_view> lines) : count_(lines.size()) {
    for (std::string_view l : lines) (text_ += l) += "\r\n";
  }
  std::string_view text() const { return text_; }
  std::size_t count() const { return count_; }

 private:
  std::string text_;
  std::size_t count_;
};

// The text goes out in pieces of about a buffer's size: a question of many variables gives
// megabytes, which are neither kept whole nor built line by line as strings of their own.
class PascalText {
 public:
  // Twice the flushing size: after each line fewer than 65536 bytes stay behind, so another of up
  // to 65536 fits without growing the buffer. The sink is held by reference and must outlive this
  // object.
  PascalText(const IncludeSink& sink, IncludeLineMap* map) : sink_(sink), map_(map), bytes_(2 * kBufferSize, '\0') {}
  PascalText(const PascalText&) = delete;
  PascalText& operator=(const PascalText&) = delete;

  template <class... Pieces>
  void line(const Pieces&... pieces) {
    // put copies without checking bounds, so the whole line's size is reserved first. The 2 is for
    // the line end; without pieces it is all there is, and an empty line is written.
    make_room((size_of(pieces) + ... + 2));
    (put(pieces), ...);
    put("\r\n");
    note_lines(1);
    if (used_ >= kBufferSize) flush();
  }
  void lines(std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) line(t);
  }
  void lines(const FixedLines& fixed) {
    make_room(fixed.text().size());
    put(fixed.text());
    note_lines(fixed.count());
    if (used_ >= kBufferSize) flush();
  }
  // The lines that follow come from the item at `position`; 0: from no item.
  void set_origin(std::size_t position) { origin_ = position; }
  void flush() {
    // The view points into the buffer, which later lines overwrite: a sink that needs the bytes
    // afterwards must copy them.
    if (used_ > 0) sink_(std::string_view(bytes_.data(), used_));
    used_ = 0;
  }

 private:
  static constexpr std::size_t kBufferSize = 64 * 1024;

  // Literal pieces are copied by a size known when compiling.
  template <std::size_t N>
  static constexpr std::size_t size_of(const char (&)[N]) {
    return N - 1;
  }
  static std::size_t size_of(std::string_view s) { return s.size(); }
  template <std::size_t N>
  void put(const char (&s)[N]) {
    std::memcpy(bytes_.data() + used_, s, N - 1);
    used_ += N - 1;
  }
  void put(std::string_view s) {
    std::memcpy(bytes_.data() + used_, s.data(), s.size());
    used_ += s.size();
  }
  void note_lines(std::size_t count) {
    if (map_) map_->insert(map_->end(), count, origin_);
  }
  void make_room(std::size_t size) {
    if (used_ + size <= bytes_.size()) return;
    // Flushing first sets used_ to 0, so a line larger than the whole buffer needs room only for
    // itself.
    flush();
    if (size > bytes_.size()) bytes_.resize(size);
  }

  const IncludeSink& sink_;
  IncludeLineMap* map_;
  std::size_t origin_ = 0;
  std::string bytes_;
  std::size_t used_ = 0;
};

// Kind letters compared as the file would hold them in upper case.
char kind_of(const OPLINES& item) { return tk::UPCASE(item.KIND); }
bool is_number(const OPLINES& item) {
  const char k = kind_of(item);
  return k == 'I' || k == 'R';
}

// Runs `write` on every item in list order, the lines it writes noted as the item's.
template <class Write>
void each_item(PascalText& out, const ItemList& items, Write write) {
  std::size_t position = 0;
  for (const OPLINES& item : items) {
    // Positions count from 1, because 0 stands for no item.
    out.set_origin(++position);
    write(item);
  }
  // Without this, the fixed lines that follow would be noted as the last item's.
  out.set_origin(0);
}

void write_declarations(PascalText& out, const ItemList& items) {
  out.line("PROCEDURE Init_Question;");
  if (items.empty()) return;
  out.lines({"VAR", "  dummy_i {integer, may be deleted}", "           {integer variables follow:}"});
  each_item(out, items, [&](const OPLINES& item) {
    // The dummy ahead of the names lets each of them start with a comma: for N and M the
    // declaration reads dummy_i, N, M.
    if (kind_of(item) == 'I') out.line("  ,", item.LINE);
  });
  out.lines({"        : Integer;", "", "       {real variables follow:}", " dummy_r {real, may be deleted}"});
  each_item(out, items, [&](const OPLINES& item) {
    if (kind_of(item) == 'R') out.line("  ,", item.LINE);
  });
  out.lines({" : Real;", "", "       {string variables follow:}", " dummy_s {string, may be deleted}"});
  each_item(out, items, [&](const OPLINES& item) {
    if (is_number(item)) out.line(" ,A_", item.LINE);
    if (kind_of(item) == 'S') out.line("  ,", item.LINE);
  });
  out.line(" : String;");
}

void write_saved_values(PascalText& out, const ItemList& items) {
  // {$I-} turns off Pascal's own halt on a failed Reset, so that a missing .SAV file shows in
  // IOResult and leads to the ELSE branch.
  out.lines({"", "BEGIN", "{$I-}", "Assign (OldQuestionFile,Progname_string+'.SAV');", "Reset(OldQuestionFile);",
             "{$I+}", "IF IOResult = 0 THEN {this is a repeat, there was a .SAV file}", "   BEGIN"});
  // These reads and the writes below must keep the same filter and order, since the .SAV file
  // holds bare values, one to a line, without names.
  each_item(out, items, [&](const OPLINES& item) {
    if (is_variable(item)) out.line("ReadLn(OldQuestionFile,", item.LINE, ");");
  });
  out.lines({"  Close(OldQuestionFile);", "  END", "  else  {there was no .SAV file, must generate new values}",
             "  BEGIN", " {question creation section ", "           creating new values for student variables}", ""});
  // The assignments run in list order, so an expression can use the variables before it in the
  // list; they come ahead of the lines that save the values.
  each_item(out, items, [&](const OPLINES& item) {
    if (is_variable(item)) out.line(item.LINE, " := ", item.LINE_2, ";");
  });
  out.lines({" ReWrite(OldQuestionFile);{ create the .SAV file just in case",
             "                            student needs to quit and do it again}"});
  each_item(out, items, [&](const OPLINES& item) {
    if (is_variable(item)) out.line("WriteLn(OldQuestionFile,", item.LINE, ");");
  });
  out.lines({"Close(OldQuestionFile)", "  END;", ""});
}

// Only items that hold an upper-case 'I' or 'R' get a text form of a set width.
void write_number_formatting(PascalText& out, const ItemList& items, const IncludeDialog& dialog) {
  if (!items.empty()) {
    out.line();
    each_item(out, items, [&](const OPLINES& item) {
      if (item.KIND != 'I' && item.KIND != 'R') return;
      // Asked once for each such item, in list order: is_include_text_of counts on that to pair
      // widths with variables.
      const std::string TEMPLINE = dialog.width(item);
      out.line("STR(", item.LINE, ":", TEMPLINE, ",A_", item.LINE, ");");
      out.line("Trim_fore_aft(A_", item.LINE, ");");
    });
  }
  out.line();
}

// Pieces go to `question` while their total length stays within its capacity; the piece that
// passes it and every later one go to `question2`.
void write_question_text(PascalText& out, const ItemList& items) {
  int Q_LENGTH = 0;
  std::string TMP_CHR;
  out.lines({"question := '';", "question2 := '';"});
  each_item(out, items, [&](const OPLINES& item) {
    if (item.KIND != 'Q') return;
    Q_LENGTH += static_cast<int>(item.LINE.size());
    // The test is strict: two pieces of half the capacity each still go to question, and a third
    // of even one character starts question2. What is counted is the item's text as stored, not
    // the string it yields in Pascal.
    if (Q_LENGTH > kQuestionCapacity && TMP_CHR.empty()) TMP_CHR = "2";
    out.line("question", TMP_CHR, " := question", TMP_CHR, " + ", item.LINE, ";");
  });
  out.line();
}

void write_wrong_answers(PascalText& out, const ItemList& items) {
  // Counts the wrong answers here, not a length: the first one starts the list, the later ones are
  // hooked on.
  int Q_LENGTH = 0;
  each_item(out, items, [&](const OPLINES& item) {
    if (kind_of(item) != 'E') return;
    ++Q_LENGTH;
    static const FixedLines kHead{" ",
                                  "If MaxAvail < Sizeof(Wrong_Answers) then",
                                  "  BEGIN",
                                  "    WriteLn('Not enough memory');",
                                  "    Noise(Bad);",
                                  "    halt;",
                                  "  END ELSE",
                                  "  BEGIN"};
    static const FixedLines kFirst{"    New(RootErrorPtr);", "    TempPtr := RootErrorPtr;"};
    // TempPtr stays on the last node: the new node is hooked to its next, then TempPtr moves
    // there. With two answers, RootErrorPtr points to the first, whose next is the second.
    static const FixedLines kNext{"    New(GenTempPtr);", "    TempPtr^.next := GenTempPtr;",
                                  "    TempPtr := GenTempPtr;"};
    out.lines(kHead);
    out.lines(Q_LENGTH == 1 ? kFirst : kNext);
    // Comes after TempPtr has moved, so that it ends the list at the new node and does not cut the
    // link just made.
    out.line("    TempPtr^.next := nil;");
    out.line("    TempPtr^.value := ", item.LINE, ";");
    out.line("    TempPtr^.remark := '", pascal_literal_text(item.LINE_2), "';");
    out.line("  END;");
  });
  out.line();
}

void write_true_answer(PascalText& out, const ItemList& items, const IncludeDialog& dialog) {
  bool answered = false;
  each_item(out, items, [&](const OPLINES& item) {
    if (kind_of(item) != 'A') return;
    // Several answer items each write an assignment, and when the Pascal runs the last one holds.
    out.line("true_answer := ", item.LINE, ";");
    answered = true;
  });
  if (!answered) dialog.no_answer();
  out.line();
}

void write_trace_block(PascalText& out, const ItemList& items) {
  out.lines({"{$IFDEF Watch_Student}", " WriteLn(Outfile,Time_Stamp);", " WriteLn(OutFile,question);"});
  each_item(out, items, [&](const OPLINES& item) {
    if (is_number(item)) out.line(" WriteLn(OutFile,'", item.LINE, " = ',", item.LINE, ");");
    if (kind_of(item) == 'A') out.line(" WriteLn(OutFile,'answer = ',", item.LINE, ");");
  });
  out.lines({"{$ENDIF }", ""});
}

void write_debug_lines(PascalText& out, const ItemList& items) {
  int Q_LENGTH = 0;
  each_item(out, items, [&](const OPLINES& item) {
    // Numbers and answers share one count, so whichever comes first in the list creates the root
    // node.
    if (!is_number(item) && kind_of(item) != 'A') return;
    ++Q_LENGTH;
    static const FixedLines kHead{" ",
                                  "If MaxAvail < Sizeof(Debug_Lines) then",
                                  "    BEGIN",
                                  "      WriteLn('Not enough memory');",
                                  "      Noise(Bad);",
                                  "      halt;",
                                  "    END ELSE",
                                  "    BEGIN"};
    static const FixedLines kFirst{"      New(RootDebugLinePtr);", "      TempDebugLinePtr := RootDebugLinePtr;"};
    static const FixedLines kNext{"      New(GenTempDebugPtr);", "      TempDebugLinePtr^.next := GenTempDebugPtr;",
                                  "      TempDebugLinePtr := GenTempDebugPtr;"};
    out.lines(kHead);
    out.lines(Q_LENGTH == 1 ? kFirst : kNext);
    out.line("      TempDebugLinePtr^.next := nil;");
    out.line("      TempDebugLinePtr^.line := '", item.LINE, " = ' + A_", item.LINE, ";");
    out.line("    END;");
  });
}

}  // namespace

// In Pascal, 4:2 shows 3.14159 as 3.14, and 3 pads 7 to three characters. Only an upper-case R
// gets the decimals.
std::string_view default_width(char kind) { return kind == 'R' ? "4:2" : "3"; }

IncludeDialog default_widths(std::function<void()> no_answer) {
  return {[](const OPLINES& variable) { return std::string(default_width(variable.KIND)); }, std::move(no_answer)};
}

void include_text(const ItemList& items, const IncludeDialog& dialog, const IncludeSink& sink, IncludeLineMap* map) {
  PascalText out(sink, map);
  write_declarations(out, items);
  write_saved_values(out, items);
  write_number_formatting(out, items, dialog);
  write_question_text(out, items);
  write_wrong_answers(out, items);
  write_true_answer(out, items, dialog);
  write_trace_block(out, items);
  write_debug_lines(out, items);
  out.line("END {of .IN1};");
  // Sends what is still buffered; PascalText does not flush when it is destroyed, so the end of
  // the text would be lost.
  out.flush();
}

std::string include_text(const ItemList& items, const IncludeDialog& dialog) {
  std::string text;
  include_text(items, dialog, [&text](std::string_view piece) { text += piece; });
  return text;
}

std::string include_text(const ItemList& items, const IncludeDialog& dialog, IncludeLineMap& map) {
  std::string text;
  // Lines are appended to the map, so entries left from before would shift the new ones: entry 0
  // has to be the first line's origin.
  map.clear();
  include_text(
      items, dialog, [&text](std::string_view piece) { text += piece; }, &map);
  return text;
}

std::string pascal_literal_text(std::string_view text) {
  std::string literal;
  for (char c : text) {
    literal += c;
    // don't becomes don''t, which Pascal reads as a single quote within the literal.
    if (c == '\'') literal += '\'';
  }
  return literal;
}

}  // namespace question
