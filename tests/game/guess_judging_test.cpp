#include "game/guess_judging.h"

#include <gtest/gtest.h>

namespace melodarium {
namespace {

struct JudgingCase {
  const char* guess;
  const char* title;
  const char* keyword1;
  const char* keyword2;
  const char* verdict;
};

class GuessJudgingTest : public ::testing::TestWithParam<JudgingCase> {};

TEST_P(GuessJudgingTest, GivesTheVerdict) {
  const JudgingCase& c = GetParam();
  EXPECT_EQ(judgeGuess(c.guess, c.title, c.keyword1, c.keyword2), c.verdict)
      << "guess \"" << c.guess << "\" title \"" << c.title << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GuessJudgingTest,
    ::testing::Values(JudgingCase{"JINGLE BELLS", "JINGLE BELLS", "JINGLE", "BELLS", "RIGHT"},
                      JudgingCase{"JINGLE BELLS ", "JINGLE BELLS", "", "", "WRONG"},
                      JudgingCase{"JINGLE BELLS ", "JINGLE BELLS", "BELLS", "", "CLOSE ENOUGH"},
                      JudgingCase{" JINGLE BELLS", "JINGLE BELLS", "", "", "WRONG"},
                      JudgingCase{"JINGLE  BELLS", "JINGLE BELLS", "", "", "WRONG"},
                      JudgingCase{"jingle bells", "JINGLE BELLS", "JINGLE", "BELLS", "WRONG"},
                      JudgingCase{"BELLS", "JINGLE BELLS", "JINGLE", "BELLS", "CLOSE ENOUGH"},
                      JudgingCase{"THE JINGLE SONG", "JINGLE BELLS", "JINGLE", "", "CLOSE ENOUGH"},
                      JudgingCase{"JINGLEJANGLE", "JINGLE BELLS", "JINGLE", "", "CLOSE ENOUGH"},
                      JudgingCase{"DOORBELLS", "JINGLE BELLS", "", "BELLS", "CLOSE ENOUGH"},
                      JudgingCase{"SLEIGH BELLS", "JINGLE BELLS", "", "", "WRONG"},
                      JudgingCase{"SLEIGH RIDE", "JINGLE BELLS", "JINGLE", "BELLS", "WRONG"},
                      JudgingCase{"", "JINGLE BELLS", "", "", "WRONG"},
                      JudgingCase{"", "JINGLE BELLS", "JINGLE", "BELLS", "WRONG"},
                      JudgingCase{"A TUNE", "A TUNE", "", "", "RIGHT"}));

}  // namespace
}  // namespace melodarium
