/*
 * Checks how a text such as "0-4" or "5,1-2" becomes a list of level numbers, and how a campaign's
 * record becomes an exit status and a JSON summary. The parser returns false and fills an error
 * text on bad input. The report tests fill the record by hand, so no game runs and each field's
 * effect on the result can be seen alone.
 */
#include "app/autoplay/level_choice.h"

#include <gtest/gtest.h>

#include "app/autoplay/attempt_report.h"

namespace app::autoplay {
namespace {

TEST(LevelChoice, SinglesRangesAndListsInTheOrderGivenEachOnce) {
  std::vector<int> levels;
  std::string error;
  ASSERT_TRUE(parseLevelChoice("3", 12, levels, error)) << error;
  EXPECT_EQ(levels, std::vector<int>({3}));
  ASSERT_TRUE(parseLevelChoice("0-4", 12, levels, error)) << error;
  EXPECT_EQ(levels, std::vector<int>({0, 1, 2, 3, 4}));
  // The range 1-2 has already added 2, so the 2 after it adds nothing; the result keeps the order
  // given and is not sorted.
  ASSERT_TRUE(parseLevelChoice("5,1-2,2", 12, levels, error)) << error;
  EXPECT_EQ(levels, std::vector<int>({5, 1, 2}));
  // With 12 levels the numbers run from 0 to 11, so this is the last one accepted.
  ASSERT_TRUE(parseLevelChoice("11", 12, levels, error)) << error;
}

TEST(LevelChoice, RefusesWhatIsNotALevelSayingWhy) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {{"", "no level"},
               {"x", "'x' is not"},
               {"-1", "'-1' is not"},
               {"4-2", "backwards"},
               {"12", "level 12 does not exist"},
               {"0-12", "level 12"},
               {"1,,2", "'' is not"},
               {"2-", "'2-' is not"},
               {"1.5", "'1.5' is not"}};
  for (const Case& c : cases) {
    std::vector<int> levels;
    std::string error;
    EXPECT_FALSE(parseLevelChoice(c.text, 12, levels, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
}

TEST(CampaignReport, ExitStatusIsZeroOnlyWhenEveryChosenLevelWasWonAndNothingGotStuck) {
  CampaignReport r;
  r.chosenLevels = {0, 1};
  r.attempts = {{0, AttemptResult::Lost}, {0, AttemptResult::Won}, {1, AttemptResult::Won}};
  r.completedLevels = {0, 1};
  EXPECT_EQ(r.exitStatus(), 0);
  // Level 1 is won later, yet the stuck attempt alone makes the status 1.
  r.attempts = {{1, AttemptResult::Stuck},
                {0, AttemptResult::Lost},
                {0, AttemptResult::Won},
                {1, AttemptResult::Won}};
  EXPECT_EQ(r.exitStatus(), 1);
  r.attempts.erase(r.attempts.begin());
  // The attempts still hold a win on level 1; the status follows completedLevels.
  r.completedLevels = {0};
  EXPECT_EQ(r.exitStatus(), 1);
  r.completedLevels = {0, 1};
  r.stopReason = "handed over";
  EXPECT_EQ(r.exitStatus(), 1);
}

TEST(CampaignReport, JsonHasTheAttemptsAndTotalsInTheDocumentedShape) {
  CampaignReport r;
  r.chosenLevels = {0};
  r.completedLevels = {0};
  AttemptRecord a;
  a.level = 0;
  a.result = AttemptResult::Won;
  a.gameSeconds = 41.2499;
  a.realSeconds = 0.054;
  a.shots = 30;
  a.hits = 12;
  a.headShots = 2;
  a.healthLeft = 64.5f;
  // The same record twice doubles the totals: 60 shots and 24 hits, an accuracy of 0.4.
  r.attempts = {a, a};
  const std::string json = summaryJson(r);
  for (const char* part :
       {"\"level\": 0", "\"result\": \"won\"", "\"gameSeconds\": 41.2", "\"realSeconds\": 0.05",
        "\"shots\": 30", "\"hits\": 12", "\"headShots\": 2", "\"healthLeft\": 64.5",
        "\"grenades\": 0", "\"totals\"", "\"shots\": 60", "\"accuracy\": 0.4"})
    EXPECT_NE(json.find(part), std::string::npos) << part << " in\n" << json;
}

TEST(CampaignReport, ASummaryThatCannotBeWrittenIsAnError) {
  CampaignReport r;
  std::string error;
  // /dev/full opens and takes the bytes into the stream's buffer; only closing fails.
  EXPECT_FALSE(writeSummaryFile(r, "/dev/full", error));
  EXPECT_EQ(error, "cannot write the summary to /dev/full");
}

}  // namespace
}  // namespace app::autoplay
