#include "export/choice_options.h"

#include <numeric>
#include <utility>

namespace exporting {
namespace {

// SplitMix64: a small generator of well-mixed numbers from any seed, consecutive seeds included.
class OrderDraw {
 public:
  explicit OrderDraw(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = state_ += 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace

std::vector<std::size_t> choice_order(std::uint32_t seed, std::size_t count) {
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  OrderDraw draw(seed);
  // Fisher and Yates; a remainder of 64 bits leans towards no place a student could notice.
  for (std::size_t i = count; i > 1; --i) std::swap(order[i - 1], order[draw.next() % i]);
  return order;
}

std::vector<ChoiceOption> choice_options(const BankQuestion& question, const check::Choices& choices) {
  std::vector<ChoiceOption> options;
  options.reserve(question.wrong_answers.size() + 1);
  for (const std::size_t option : choice_order(question.seed, question.wrong_answers.size() + 1)) {
    const double value = option == 0 ? question.answer : question.wrong_answers[option - 1].value;
    options.push_back({check::shown_number(value, choices.decimals), option});
  }
  return options;
}

}  // namespace exporting
