// The autoplay bot: plays the chosen levels from wherever the game stands (start-up, story, menu,
// the store when the cash buys a better weapon, level list, briefing, helicopter insertion,
// loading, the level and its result panels) the way a player would, tries each level up to
// `attempts` times, stops at the first level it cannot win in them, and keeps the report. Call
// beforeFrame() and afterFrame() around every frame of the engine it drives; it acts only through
// BotHands.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/attempt_report.h"
#include "app/autoplay/attempt_watch.h"
#include "app/autoplay/battle_eyes.h"
#include "app/autoplay/bot_hands.h"
#include "app/autoplay/campaign_plan.h"
#include "app/autoplay/combat_pilot.h"
#include "engine/core/random.h"

namespace engine {
class Engine;
}
namespace kits {
class AdScreen;
}

namespace app::autoplay {

struct AutoplayPlan {
  // Levels from 0 in the order to play; empty: from the first level not yet completed to the last.
  std::vector<int> levels;
  int attempts = 3;  // per level
  uint64_t seed = 0;
};

class AutoplayBot {
 public:
  // A screen that does not lead on within this many seconds ends the run.
  static constexpr double kStallSeconds = 240.0;

  AutoplayBot(engine::Engine& e, AutoplayPlan plan);

  void beforeFrame();
  void afterFrame();
  bool finished() const { return finished_; }
  // The person takes over: the bot lets go of every control and stops.
  void handOver(const std::string& why);
  bool handedOver() const { return handedOver_; }
  const CampaignReport& report() const { return report_; }
  // Names the replay file of attempt `index` (from 0) in the report.
  void nameReplay(std::size_t index, std::string file) {
    if (index < report_.attempts.size()) report_.attempts[index].replay = std::move(file);
  }
  engine::Engine& engine() const { return e_; }

  // Gets one line at the end of each attempt ("level 3 (4/12) attempt 1: won ...").
  std::function<void(const std::string&)> onProgress;

 private:
  enum class LevelPhase { Briefing, Fighting, Over, Leaving };
  // The controls the reading-time timer tells apart.
  enum class Step {
    None,
    SkipStory,
    Tab,
    Buy,
    Play,
    Level,
    Back,
    SkipCut,
    Jump,
    Chute,
    Landed,
    Objective,
    Result,
    Pause,
    PausePanel
  };

  void noticeSceneChanges();
  void enteredScene();
  void startPlanIfNeeded();
  int currentLevel() const;
  // True once the control has been in view for a short, random reading time.
  bool ready(Step key, float minSeconds = 0.3f, float maxSeconds = 0.9f);
  void stop(const std::string& reason);
  // A click through the hands; a refusal is kept for the report should the screen never lead on.
  bool clickPath(const std::string& path);
  bool shown(std::string_view path);
  // Closes a full-screen advert that waits for a person to close it, once its close button
  // shows; true while such an advert is up (nothing else can be reached under it).
  bool closeAdvert();

  void storyIntro();
  void menu();
  void cutscene();
  void gameplay();
  void afterOutcome();
  void endAttempt(AttemptResult result);
  // Once the result panel shows: the plan, the report's result and the progress line.
  void settle();

  engine::Engine& e_;
  AutoplayPlan asked_;
  CampaignPlan plan_;
  engine::RandomSource random_;
  BotHands hands_;
  BattleEyes eyes_;
  CombatPilot combat_;
  AttemptWatch watch_;
  CampaignReport report_;

  bool planned_ = false;
  bool finished_ = false;
  bool handedOver_ = false;

  std::size_t traceCursor_ = 0;
  bool sceneChanged_ = true;
  double sceneSince_ = 0;  // unscaled seconds
  Step waitingFor_ = Step::None;
  double readyAt_ = 0;
  bool chosen_ = false;  // the level was picked in this menu scene
  bool boosting_ = false;
  std::string lastRefusal_;
  static constexpr uint64_t kAdvertSearchFrames = 15;
  engine::Ref<kits::AdScreen> advert_;
  uint64_t advertSoughtAt_ = 0;
  double advertReadAt_ = -1;  // wall-clock seconds

  LevelPhase phase_ = LevelPhase::Briefing;
  AttemptResult outcome_ = AttemptResult::Lost;
  bool settled_ = true;
  double outcomeAt_ = 0;
};

}  // namespace app::autoplay
