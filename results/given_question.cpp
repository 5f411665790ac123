#include "results/given_question.h"

#include <cctype>

#include "question/include_text.h"
#include "toolkit/system/string_helpers.h"

namespace results {
namespace {

void add_gap(std::vector<int>& form) {
  if (form.empty() || form.back() != kGap) form.push_back(kGap);
}

bool is_digit_of(char c, bool hex) {
  return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// A character code of a Pascal string expression (#65, #$41) at `i`, past the '#', and `i` past
// it; none when it is not one.
std::optional<int> character_code(std::string_view piece, std::size_t& i) {
  const bool hex = i < piece.size() && piece[i] == '$';
  std::size_t at = hex ? i + 1 : i;
  const std::size_t start = at;
  int code = 0;
  for (; at < piece.size() && is_digit_of(piece[at], hex); ++at) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[at])));
    code = code * (hex ? 16 : 10) + (c <= '9' ? c - '0' : c - 'A' + 10);
    if (code > 255) return std::nullopt;
  }
  if (at == start) return std::nullopt;
  i = at;
  return code;
}

// Past an operand that is no literal, from `i`: a variable, or a call whose arguments may hold
// + and quotes of their own; up to the + that joins the next.
std::size_t past_operand(std::string_view piece, std::size_t i) {
  int depth = 0;
  for (; i < piece.size(); ++i) {
    const char c = piece[i];
    if (c == '\'') {
      for (++i; i < piece.size() && piece[i] != '\''; ++i) {
      }
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (c == '+' && depth <= 0) {
      break;
    }
  }
  return i;
}

// Past a string literal at `i`, its characters added to the form.
std::size_t past_literal(std::string_view piece, std::size_t i, std::vector<int>& form) {
  for (++i; i < piece.size(); ++i) {
    if (piece[i] != '\'') {
      form.push_back(static_cast<unsigned char>(piece[i]));
    } else if (i + 1 < piece.size() && piece[i + 1] == '\'') {
      form.push_back('\'');
      ++i;
    } else {
      return i + 1;
    }
  }
  return i;
}

// The form of a piece of question text, a Pascal string expression: its literals' characters,
// a gap for anything else.
void add_piece(std::string_view piece, std::vector<int>& form) {
  std::size_t i = 0;
  while (i < piece.size()) {
    const char c = piece[i];
    if (c == ' ' || c == '+') {
      ++i;
      continue;
    }
    if (c == '\'') {
      i = past_literal(piece, i, form);
      continue;
    }
    std::size_t at = i + 1;
    if (const auto code = c == '#' ? character_code(piece, at) : std::nullopt) {
      form.push_back(*code);
      i = at;
      continue;
    }
    i = past_operand(piece, i);
    add_gap(form);
  }
}

// Whether `text` has the form, a gap standing for any characters; a text cut short matches when
// all of it does.
bool has_form(const std::vector<int>& form, std::string_view text, bool cut) {
  std::size_t f = 0, t = 0;
  std::optional<std::size_t> gap;  // the last gap met, and the text taken up to it
  std::size_t resume = 0;
  while (t < text.size()) {
    if (f < form.size() && form[f] == kGap) {
      gap = f++;
      resume = t;
    } else if (f < form.size() && form[f] == static_cast<unsigned char>(text[t])) {
      ++f;
      ++t;
    } else if (gap) {
      f = *gap + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  if (cut) return true;
  while (f < form.size() && form[f] == kGap) ++f;
  return f == form.size();
}

}  // namespace

GivenQuestion given_question(std::string file, question::ItemList items) {
  GivenQuestion given;
  given.file = std::move(file);
  std::size_t length = 0;
  for (const question::OPLINES& item : items) {
    const char kind = tk::UPCASE(item.KIND);
    if (kind == 'I' || kind == 'R') {
      given.traced.push_back(item.LINE);
      given.variables.push_back(item.LINE);
    } else if (kind == 'A') {
      given.traced.emplace_back("answer");
    }
    if (item.KIND != 'Q') continue;
    length += item.LINE.size();
    // The pieces that go to `question`, as the include text shares them out.
    if (length <= static_cast<std::size_t>(question::kQuestionCapacity)) add_piece(item.LINE, given.text_form);
  }
  given.items = std::move(items);
  return given;
}

bool shows_text(const GivenQuestion& question, std::string_view text) {
  return has_form(question.text_form, text, text.size() >= tk::kMaxString);
}

std::optional<std::size_t> question_of(const std::vector<GivenQuestion>& questions, const LogRecord& record) {
  for (std::size_t q = 0; q < questions.size(); ++q) {
    const GivenQuestion& given = questions[q];
    if (given.traced.size() != record.traced.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < given.traced.size() && same; ++i) same = given.traced[i] == record.traced[i].name;
    if (same && shows_text(given, record.text)) return q;
  }
  return std::nullopt;
}

}  // namespace results
