/*
 * Builds a fixed, numbered family of expressions over a question's variables and numbers, and
 * finds which of them give a student's reply. The constructor gathers the atoms and lists the
 * one-operation expressions once; explanations() then evaluates these, their rounded forms and
 * their combinations with one more atom for each reply. An expression is never stored with its
 * result: its id encodes its place in the family, and the other methods decode the id by the same
 * ranges. The order of atoms_ and singles_ therefore fixes what an id means, and an id is only
 * good for the search that gave it.
 */
#include "results/explanation_search.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "check/kit_tolerance.h"
#include "toolkit/system/string_helpers.h"

namespace results {
namespace {

// An operand ranks above both operations, so Round(X) and Trunc(X) are never bracketed inside a
// larger expression.
constexpr int kSumPrecedence = 1, kProductPrecedence = 2, kOperandPrecedence = 3;
// The binary forms of an expression of one operation `s` and an atom `a`, in this order.
constexpr std::size_t kForms = 6;  // s+a, s-a, a-s, s*a, s/a, a/s

bool is_word_character(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The number that starts at `i` as written, and `i` past it.
std::string number_at(const std::string& text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && tk::is_ascii_digit(text[i])) ++i;
  // A fraction, but not a range's "..".
  if (i + 1 < text.size() && text[i] == '.' && tk::is_ascii_digit(text[i + 1]))
    for (++i; i < text.size() && tk::is_ascii_digit(text[i]); ++i) {
    }
  // The exponent is taken only when a digit follows it: "1.5e-3" is read whole, while "2else"
  // gives "2" and leaves `i` at the e, where a name begins.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && tk::is_ascii_digit(text[e])) {
      for (i = e; i < text.size() && tk::is_ascii_digit(text[i]); ++i) {
      }
    }
  }
  return text.substr(start, i - start);
}

// A number too large for a double, such as 1e999, leaves the value at 0.
double value_of(const std::string& number) {
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

bool is_integer_text(const std::string& number) { return number.find_first_of(".eE") == std::string::npos; }

// Rounding as Free Pascal's Round does it: to the nearest integer, a half to the even one.
double pascal_round(double x) { return std::nearbyint(x); }

}  // namespace

std::vector<std::string> numbers_in(const std::string& formula) {
  std::vector<std::string> numbers;
  std::size_t i = 0;
  while (i < formula.size()) {
    const char c = formula[i];
    if (c == '\'') {
      // A doubled quote inside a literal reads as two literals side by side, which skips the same
      // characters.
      for (++i; i < formula.size() && formula[i] != '\''; ++i) {
      }
      ++i;
    } else if (c == '{') {
      while (i < formula.size() && formula[i] != '}') ++i;
    } else if (c == '#' || c == '$' || (is_word_character(c) && !tk::is_ascii_digit(c))) {
      // A name, a character code or a hexadecimal number: none of the formula's numbers.
      for (++i; i < formula.size() && (is_word_character(formula[i]) || formula[i] == '$'); ++i) {
      }
    } else if (tk::is_ascii_digit(c)) {
      // Duplicates are told by their text here, so 0.5 and 0.50 both stay; the constructor drops
      // the second by its value.
      std::string number = number_at(formula, i);
      if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(std::move(number));
    } else {
      // The brace that closes a comment is also stepped over here, as the loop above stops on it.
      ++i;
    }
  }
  return numbers;
}

ExplanationSearch::ExplanationSearch(const std::vector<std::string>& variables, const std::vector<bool>& integers,
                                     const question::ItemList& items) {
  for (std::size_t v = 0; v < variables.size() && atoms_.size() < kMostAtoms; ++v)
    atoms_.push_back({variables[v], 0, true, v < integers.size() && integers[v]});
  // Atoms below this index are variables, whose values come with each reply; those from it on are
  // numbers with a fixed value.
  variables_ = atoms_.size();
  std::vector<std::string> numbers;
  for (const question::OPLINES& item : items) {
    const char kind = tk::UPCASE(item.KIND);
    if (kind == 'I' || kind == 'R' || kind == 'S') numbers.push_back(item.LINE_2);
    if (kind == 'E') numbers.push_back(item.LINE);
  }
  std::vector<std::string> texts;
  for (const std::string& formula : numbers)
    for (std::string& number : numbers_in(formula)) texts.push_back(std::move(number));
  // The small constants come last, so the question's own numbers take the places under kMostAtoms
  // first and win ties by their lower ids.
  texts.insert(texts.end(), std::begin(kSmallConstants), std::end(kSmallConstants));
  for (const std::string& text : texts) {
    const double value = value_of(text);
    // The search starts past the variables because their value is a placeholder 0, which would
    // make a 0 in a formula look known already.
    const bool known = std::any_of(atoms_.begin() + static_cast<long>(variables_), atoms_.end(),
                                   [&](const Atom& a) { return a.value == value; });
    if (known || atoms_.size() >= kMostAtoms) continue;
    atoms_.push_back({text, value, false, is_integer_text(text)});
  }
  const auto count = static_cast<std::uint16_t>(atoms_.size());
  for (const Op op : {Op::add, Op::subtract, Op::multiply, Op::divide})
    for (std::uint16_t l = 0; l < count; ++l)
      for (std::uint16_t r = 0; r < count; ++r) {
        const bool commutes = op == Op::add || op == Op::multiply;
        // X+Y and Y+X would be the same expression twice, so a commuting pair is kept once, X+X
        // included. The others need both orders, but X-X and X/X are constant and left out.
        if ((commutes && l > r) || (!commutes && l == r)) continue;
        const Atom &left = atoms_[l], &right = atoms_[r];
        // Numbers alone make no student's mistake, and joined with a variable they would explain
        // almost any reply.
        if (!left.variable && !right.variable) continue;
        // A quotient is never marked integer, even of two integers, so its rounded forms are tried
        // too.
        singles_.push_back({op, l, r, op != Op::divide && left.integer && right.integer,
                            static_cast<std::uint8_t>(!left.variable + !right.variable)});
      }
  for (std::uint16_t v = 0; v < variables_; ++v)
    if (!atoms_[v].integer)
      for (const Op op : {Op::round, Op::trunc}) singles_.push_back({op, v, v, true, 0});
}

double ExplanationSearch::single_value(const Single& s, const std::vector<double>& atoms) const {
  const double l = atoms[s.left], r = atoms[s.right];
  switch (s.op) {
    case Op::add: return l + r;
    case Op::subtract: return l - r;
    case Op::multiply: return l * r;
    case Op::divide: return l / r;
    case Op::round: return pascal_round(l);
    case Op::trunc: return std::trunc(l);
  }
  return 0;
}

// `values` needs one entry for each variable kept as an atom; at() throws when there are fewer.
std::vector<ExpressionId> ExplanationSearch::explanations(const std::vector<double>& values, double reply) const {
  std::vector<double> atoms(atoms_.size());
  for (std::size_t a = 0; a < atoms_.size(); ++a) atoms[a] = a < variables_ ? values.at(a) : atoms_[a].value;
  std::vector<ExpressionId> found;
  for (std::size_t v = 0; v < variables_; ++v)
    if (check::kit_takes_as(atoms[v], reply)) found.push_back(static_cast<ExpressionId>(v));
  const std::size_t singles = singles_.size();
  // Ids run through the variables, the singles, a Round and Trunc pair for each single, then
  // kForms ids for each single and atom. With 2 variables and 10 singles these start at 0, 2, 12
  // and 32.
  const auto unary_base = static_cast<ExpressionId>(variables_ + singles);
  const auto binary_base = static_cast<ExpressionId>(unary_base + 2 * singles);
  std::vector<double> value(singles);
  for (std::size_t s = 0; s < singles; ++s) {
    const Single& single = singles_[s];
    const double u = value[s] = single_value(single, atoms);
    if (check::kit_takes_as(u, reply)) found.push_back(static_cast<ExpressionId>(variables_ + s));
    // Rounding a whole value changes nothing, so it would only repeat the single. The two ids stay
    // reserved, which keeps the numbering regular.
    if (!single.integer) {
      if (check::kit_takes_as(pascal_round(u), reply)) found.push_back(static_cast<ExpressionId>(unary_base + 2 * s));
      if (check::kit_takes_as(std::trunc(u), reply)) found.push_back(static_cast<ExpressionId>(unary_base + 2 * s + 1));
    }
    const auto base = static_cast<ExpressionId>(binary_base + s * atoms_.size() * kForms);
    for (std::size_t a = 0; a < atoms_.size(); ++a) {
      const double x = atoms[a];
      // The order must match kSigns and the form numbers in formula().
      const double forms[kForms] = {u + x, u - x, x - u, u * x, u / x, x / u};
      for (std::size_t f = 0; f < kForms; ++f)
        if (check::kit_takes_as(forms[f], reply)) found.push_back(static_cast<ExpressionId>(base + a * kForms + f));
    }
  }
  // Sorting comes before the cut, so that what is dropped is the least simple.
  std::sort(found.begin(), found.end(), [this](ExpressionId a, ExpressionId b) { return simpler(a, b); });
  if (found.size() > kMostExplanations) found.resize(kMostExplanations);
  return found;
}

std::size_t ExplanationSearch::operations(ExpressionId id) const {
  if (id < variables_) return 0;
  return id < variables_ + singles_.size() ? 1 : 2;
}

std::size_t ExplanationSearch::numbers(ExpressionId id) const {
  const std::size_t singles = singles_.size();
  if (id < variables_) return 0;
  if (id < variables_ + singles) return singles_[id - variables_].numbers;
  if (id < variables_ + 3 * singles) return singles_[(id - variables_ - singles) / 2].numbers;
  const std::size_t rest = id - variables_ - 3 * singles;
  // Undoes the numbering in explanations(). With 5 atoms, single 2, atom 3 and form 4 give 2*30 +
  // 3*6 + 4 = 82; then 82/30 is 2, 82/6%5 is 3 and 82%6 is 4.
  const std::size_t s = rest / (atoms_.size() * kForms), a = rest / kForms % atoms_.size();
  return singles_[s].numbers + !atoms_[a].variable;
}

std::size_t ExplanationSearch::repeats(ExpressionId id) const {
  const std::size_t singles = singles_.size();
  if (id < variables_) return 0;
  if (id < variables_ + 3 * singles) {
    const Single& s = singles_[id < variables_ + singles ? id - variables_ : (id - variables_ - singles) / 2];
    // Round and Trunc store their one atom as both left and right, which is no repeat.
    return s.op != Op::round && s.op != Op::trunc && s.left == s.right;
  }
  const std::size_t rest = id - variables_ - 3 * singles;
  const Single& s = singles_[rest / (atoms_.size() * kForms)];
  const std::size_t a = rest / kForms % atoms_.size();
  const bool unary = s.op == Op::round || s.op == Op::trunc;
  // X*X+X counts 2, one within the single and one for the added atom; Round(X)+X counts 1.
  return (!unary && s.left == s.right) + (a == s.left || (!unary && a == s.right));
}

bool ExplanationSearch::simpler(ExpressionId a, ExpressionId b) const {
  const std::size_t oa = operations(a), ob = operations(b);
  if (oa != ob) return oa < ob;
  const std::size_t ra = repeats(a), rb = repeats(b);
  if (ra != rb) return ra < rb;
  const std::size_t na = numbers(a), nb = numbers(b);
  if (na != nb) return na < nb;
  // The id settles what is left, so different expressions never tie and the order is the same for
  // every student.
  return a < b;
}

// Sets `precedence` to that of the outermost operation, from which formula() decides on brackets.
std::string ExplanationSearch::single_formula(const Single& s, int& precedence) const {
  const std::string& l = atoms_[s.left].text;
  const std::string& r = atoms_[s.right].text;
  switch (s.op) {
    case Op::round: precedence = kOperandPrecedence; return "Round(" + l + ")";
    case Op::trunc: precedence = kOperandPrecedence; return "Trunc(" + l + ")";
    case Op::add: precedence = kSumPrecedence; return l + "+" + r;
    case Op::subtract: precedence = kSumPrecedence; return l + "-" + r;
    case Op::multiply: precedence = kProductPrecedence; return l + "*" + r;
    case Op::divide: precedence = kProductPrecedence; return l + "/" + r;
  }
  return {};
}

std::string ExplanationSearch::formula(ExpressionId id) const {
  const std::size_t singles = singles_.size();
  if (id < variables_) return atoms_[id].text;
  int precedence = 0;
  if (id < variables_ + singles) return single_formula(singles_[id - variables_], precedence);
  if (id < variables_ + 3 * singles) {
    const std::size_t rest = id - variables_ - singles;
    return std::string(rest % 2 == 0 ? "Round(" : "Trunc(") + single_formula(singles_[rest / 2], precedence) + ")";
  }
  const std::size_t rest = id - variables_ - 3 * singles;
  const std::size_t s = rest / (atoms_.size() * kForms), a = rest / kForms % atoms_.size(), form = rest % kForms;
  const std::string inner = single_formula(singles_[s], precedence);
  const std::string& atom = atoms_[a].text;
  static constexpr const char* kSigns[kForms] = {"+", "-", "-", "*", "/", "/"};
  const int outer = form < 3 ? kSumPrecedence : kProductPrecedence;
  const bool inner_first = form == 0 || form == 1 || form == 3 || form == 4;
  // The inner expression is bracketed where it binds less tightly than the outer operation, and
  // after a - or a / also where it binds as tightly.
  const bool bracketed = inner_first ? precedence < outer : precedence <= outer;
  // X+2 times 3 becomes (X+2)*3 and 3 minus X+2 becomes 3-(X+2), while X*2 plus 3 stays X*2+3.
  const std::string operand = bracketed ? "(" + inner + ")" : inner;
  return inner_first ? operand + kSigns[form] + atom : atom + kSigns[form] + operand;
}

}  // namespace results
