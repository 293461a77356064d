// What the bot reports: one record per attempt at a level and the totals over them, as text lines
// and as the JSON of --summary. Times in seconds; health in hit points (100 full).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace app::autoplay {

enum class AttemptResult { Won, Lost, Stuck };

const char* resultName(AttemptResult r);

struct AttemptRecord {
  int level = 0;  // numbered from 0, as the game stores it
  AttemptResult result = AttemptResult::Lost;
  double gameSeconds = 0;  // scaled time in the level
  double realSeconds = 0;  // wall-clock time in the level
  int shots = 0;
  int hits = 0;       // shots that hurt a soldier
  int headShots = 0;  // hits on a head
  float healthLeft = 100.f;
  int grenades = 0;  // thrown
  // For a stuck attempt: where the player stood and what it was after.
  std::string where{};
  // With --record-dir: the replay file that plays the run up to this attempt's end.
  std::string replay{};
};

struct CampaignReport {
  std::vector<AttemptRecord> attempts;
  std::vector<int> chosenLevels;
  std::vector<int> completedLevels;
  // Why the run ended early (a locked level, the person took over, a screen that never moved on);
  // empty when it ran its course.
  std::string stopReason;

  bool allCompleted() const;
  bool anyStuck() const;
  // 0 when every chosen level was completed and no attempt got stuck, else 1.
  int exitStatus() const;
};

// Shots that hit, as a fraction (0 when nothing was fired).
double accuracy(int shots, int hits);

// One line per attempt and a totals line.
void writeSummaryText(const CampaignReport& report, std::ostream& out);
std::string summaryJson(const CampaignReport& report);
// False with `error` set when the file cannot be written.
bool writeSummaryFile(const CampaignReport& report, const std::string& path, std::string& error);

}  // namespace app::autoplay
