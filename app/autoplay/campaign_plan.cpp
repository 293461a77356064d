/*
 * Tracks the current level and its used attempts: a win moves on with a fresh count, the last
 * allowed loss sets the stop reason that ends the plan.
 */
#include "app/autoplay/campaign_plan.h"

#include <algorithm>

namespace app::autoplay {

CampaignPlan::CampaignPlan(std::vector<int> levels, int attempts)
    : levels_(std::move(levels)), attempts_(std::max(1, attempts)) {}

int CampaignPlan::attemptEnded(bool won) {
  // Past the end index_ is no valid level, so late calls change nothing.
  if (over()) return 0;
  const int attempt = ++used_;
  lastWon_ = won;
  if (won) {
    ++index_;
    used_ = 0;
  } else if (used_ >= attempts_) {
    stopReason_ = "level " + std::to_string(levels_[index_]) + " was not won in " +
                  std::to_string(attempts_) + (attempts_ == 1 ? " attempt" : " attempts");
  }
  return attempt;
}

}  // namespace app::autoplay
