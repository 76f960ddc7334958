// What a routine that goes on after a failing step keeps for its one report.

#include "frontend/core/application/skipped_steps.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fecore {
namespace {

// A failure type of its own, so that run<Refused> can be shown to keep this kind while any other
// exception passes out of run.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// run gives true when the step returns and false when it throws. A reason met again raises its
// count instead of adding an entry. text joins the entries with CR LF, in the order first met.
TEST(SkippedSteps, EachReasonIsKeptOnceWithItsCountInTheOrderMet) {
  SkippedSteps skipped;
  EXPECT_TRUE(skipped.run([] {}));
  EXPECT_TRUE(skipped.empty());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(skipped.run([] { throw Refused("pen style out of range"); }));
  EXPECT_FALSE(skipped.run([] { throw std::runtime_error("arc outside the target's range"); }));
  // A count is shown only above one, and there is no separator after the last entry.
  EXPECT_EQ(skipped.text(), "pen style out of range (3 times)\r\narc outside the target's range");
  skipped.clear();
  EXPECT_TRUE(skipped.empty());
  EXPECT_EQ(skipped.text(), "");
}

TEST(SkippedSteps, OnlyTheNamedKindOfFailureIsKeptAndOthersGoOn) {
  SkippedSteps skipped;
  EXPECT_FALSE(skipped.run<Refused>([] { throw Refused("pen width out of range"); }));
  // The logic_error is not a Refused, so it leaves run and nothing is kept for it: text still
  // holds only the first reason.
  EXPECT_THROW(skipped.run<Refused>([] { throw std::logic_error("not a refusal"); }), std::logic_error);
  EXPECT_EQ(skipped.text(), "pen width out of range");
}

TEST(SkippedSteps, ThePartsOfALargerRoutineAreNamedAndCountsAddUp) {
  SkippedSteps unit;
  unit.add("pen style out of range");
  unit.add("pen style out of range");
  SkippedSteps print;
  print.add("Unit 2 Drawing: pen style out of range");
  // With a prefix each reason reads "prefix: reason", so the first add_all meets the entry added
  // by hand and raises it to 3. Without a prefix the reasons keep their own text and form an entry
  // apart.
  print.add_all(unit, "Unit 2 Drawing");
  print.add_all(unit, "Unit 3 Drawing");
  print.add_all(unit);
  EXPECT_EQ(print.text(),
            "Unit 2 Drawing: pen style out of range (3 times)\r\nUnit 3 Drawing: pen style out of range (2 times)"
            "\r\npen style out of range (2 times)");
}

// news gives the reasons only when they were not just told. A call with nothing skipped forgets
// what was told, so the next refusal is told again.
TEST(ToldOnce, TheSameReasonsAreToldOnceUntilADrawingSkipsNothing) {
  SkippedSteps refused;
  refused.add("pen width out of range");
  const SkippedSteps whole;
  ToldOnce told;
  EXPECT_EQ(told.news(whole), "");
  EXPECT_EQ(told.news(refused), "pen width out of range");
  EXPECT_EQ(told.news(refused), "") << "the next paint meets the same";
  EXPECT_EQ(told.news(whole), "");
  EXPECT_EQ(told.news(refused), "pen width out of range") << "told again after a whole drawing";
}

}  // namespace
}  // namespace fecore
