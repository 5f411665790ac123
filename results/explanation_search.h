#pragma once
// The search for what a wrong reply no wrong answer foresaw was: the simplest expressions over the
// question's variables (at least one of them), the numbers in its formulas and a few small
// constants, with + - * /, Round and Trunc and at most two operations, that give the reply from
// the student's own values within the tolerance the test program judges by (check::kit_takes_as). Each expression is
// known by a number, the same for every student of the question, so that students whose replies
// one expression explains can be found.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "question/items.h"

namespace results {

using ExpressionId = std::uint32_t;

// The small constants every search may use besides the question's own numbers.
inline constexpr const char* kSmallConstants[] = {"1", "2", "10", "100", "1000"};

// At most this many atoms (variables first, then numbers) take part, so that a question with very
// many numbers still has its search done in time.
inline constexpr std::size_t kMostAtoms = 40;

// At most this many explanations are kept of one reply, the simplest.
inline constexpr std::size_t kMostExplanations = 500;

// The numbers in a Pascal expression, as written (string literals, names and character codes
// left out), in order, each once.
std::vector<std::string> numbers_in(const std::string& formula);

class ExplanationSearch {
 public:
  // The search over `variables` (their names, integers marked in `integers`) and the numbers in
  // the formulas of `items` (the variables' formulas and the wrong answers').
  ExplanationSearch(const std::vector<std::string>& variables, const std::vector<bool>& integers,
                    const question::ItemList& items);

  // The expressions that give `reply` from the variables' `values` (in the order of the variables
  // given), the simplest first: fewest operations, then fewest atoms used twice, then fewest
  // numbers.
  std::vector<ExpressionId> explanations(const std::vector<double>& values, double reply) const;

  // The expression as a Pascal formula the teacher can paste as a wrong answer (I_APPLES*0.5).
  std::string formula(ExpressionId id) const;

  // Whether an expression is simpler than another, as explanations() orders them.
  bool simpler(ExpressionId a, ExpressionId b) const;

 private:
  enum class Op : std::uint8_t { add, subtract, multiply, divide, round, trunc };
  // An expression of one operation over atoms, a variable among them; of a unary operation,
  // `left` alone.
  struct Single {
    Op op;
    std::uint16_t left;
    std::uint16_t right;
    bool integer;
    std::uint8_t numbers;
  };
  struct Atom {
    std::string text;
    double value = 0;
    bool variable = false;
    bool integer = false;
  };

  std::size_t operations(ExpressionId id) const;
  std::size_t numbers(ExpressionId id) const;
  // How many times an expression uses an atom it has used already (I_APPLES+I_APPLES).
  std::size_t repeats(ExpressionId id) const;
  double single_value(const Single& s, const std::vector<double>& atoms) const;
  std::string single_formula(const Single& s, int& precedence) const;

  std::vector<Atom> atoms_;
  std::size_t variables_ = 0;
  std::vector<Single> singles_;
};

}  // namespace results
