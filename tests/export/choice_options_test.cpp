// The options of a version offered as choices: its answer and wrong answers shown as the paper
// shows numbers, in an order drawn from the version's seed, the same for the same seed, the right
// option's place spread evenly over the versions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

#include "export/answer_tolerance.h"
#include "export/choice_options.h"

namespace {

TEST(ChoiceOrder, IsEachOptionOnceAndTheSameForTheSameSeed) {
  for (std::size_t count = 1; count <= 7; ++count)
    for (std::uint32_t seed : {0u, 1u, 2024u, 4294967295u}) {
      SCOPED_TRACE(std::to_string(count) + " options, seed " + std::to_string(seed));
      std::vector<std::size_t> order = exporting::choice_order(seed, count);
      EXPECT_EQ(exporting::choice_order(seed, count), order);
      std::sort(order.begin(), order.end());
      std::vector<std::size_t> each(count);
      std::iota(each.begin(), each.end(), 0);
      EXPECT_EQ(order, each);
    }
  EXPECT_TRUE(exporting::choice_order(5, 0).empty());
}

// Drawn from consecutive seeds, as a bank's versions are, the right option stands in every place
// about as often as in any other, and every order comes.
TEST(ChoiceOrder, PutsTheRightOptionInEveryPlaceAlikeOverConsecutiveSeeds) {
  constexpr std::uint32_t kVersions = 3000;
  for (std::size_t count = 2; count <= 5; ++count) {
    SCOPED_TRACE(std::to_string(count) + " options");
    std::vector<std::size_t> places(count, 0);
    std::set<std::vector<std::size_t>> orders;
    for (std::uint32_t seed = 2024; seed < 2024 + kVersions; ++seed) {
      const std::vector<std::size_t> order = exporting::choice_order(seed, count);
      ++places[static_cast<std::size_t>(std::find(order.begin(), order.end(), 0u) - order.begin())];
      orders.insert(order);
    }
    const double expected = static_cast<double>(kVersions) / static_cast<double>(count);
    for (std::size_t place = 0; place < count; ++place)
      EXPECT_NEAR(static_cast<double>(places[place]), expected, expected * 0.15) << "place " << place;
    std::size_t permutations = 1;
    for (std::size_t n = 2; n <= count; ++n) permutations *= n;
    EXPECT_EQ(orders.size(), permutations);
  }
}

TEST(ChoiceOptions, AreTheAnswerAndTheWrongAnswersShownAsThePaperShowsThemInTheDrawnOrder) {
  const exporting::BankQuestion question{1, "How much?", 71.0 / 3, {{19, "Apples"}, {2.5, ""}, {-0.001, "Zero"}}, 7};
  const std::vector<exporting::ChoiceOption> options = exporting::choice_options(question, exporting::shown_choices());
  const std::vector<std::size_t> order = exporting::choice_order(7, 4);
  const char* const shown[] = {"23.67", "19", "2.50", "0.00"};
  ASSERT_EQ(options.size(), 4u);
  for (std::size_t o = 0; o < 4; ++o) {
    EXPECT_EQ(options[o].wrong_answer, order[o]);
    EXPECT_EQ(options[o].value, shown[order[o]]);
  }
}

}  // namespace
