// The order of play: each chosen level in turn, tried up to `attempts` times. The campaign stops
// at the first level that is not won in them (in a campaign the levels after it stay locked), and
// says which.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace app::autoplay {

class CampaignPlan {
 public:
  CampaignPlan() = default;
  // Levels from 0 in the order to play; `attempts` at least 1.
  CampaignPlan(std::vector<int> levels, int attempts);

  const std::vector<int>& levels() const { return levels_; }
  // The level to play now (-1 once the plan is over) and its place in levels().
  int level() const { return over() ? -1 : levels_[index_]; }
  std::size_t position() const { return index_; }
  // An attempt at the current level ended; returns which attempt at it that was (from 1).
  int attemptEnded(bool won);
  // After a lost attempt with attempts left: the same level again.
  bool retry() const { return !lastWon_ && !over(); }
  bool over() const { return !stopReason_.empty() || index_ >= levels_.size(); }
  // Why the plan ended before its end ("level 6 was not won in 3 attempts"); empty otherwise.
  const std::string& stopReason() const { return stopReason_; }

 private:
  std::vector<int> levels_;
  int attempts_ = 1;
  std::size_t index_ = 0;
  int used_ = 0;  // attempts at the current level
  bool lastWon_ = true;
  std::string stopReason_;
};

}  // namespace app::autoplay
