#include "app/autoplay/autoplay_bot.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/platform/prefs_store.h"
#include "game/gamestate/game_data.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/menus/store_ui_manager.h"
#include "game/menus/ui_manager.h"
#include "kits/adsdk/ad_platform.h"
#include "kits/adsdk/ad_screen.h"

namespace app::autoplay {

namespace {

using engine::GameObject;

constexpr int kStoryScene = 1;
constexpr int kMenuScene = 2;
constexpr int kGameplayScene = 4;
constexpr const char* kCutScene = "CutScene";

// What the bot buys in the store when the cash allows, best first: the scoped rifle answers
// soldiers that fire from afar, the rifle is quick at any range, grenades (cheap, five a level)
// reach soldiers grouped or behind cover.
constexpr const char* kShoppingList[] = {"SniperRifle", "M4Rifle", "Grenades"};

// The store row of the first item on the list not yet owned that the cash pays for. A row is
// named after its item's owned flag; a bought weapon's row is taken off the list, the grenades'
// row stays (they can be bought again, to no use).
GameObject affordableBuy(engine::Engine& e) {
  auto* store = e.findObjectOfType<game::StoreUIManager>(true);
  if (!store) return {};
  const int cash = engine::PrefsStore::getInt("TotalCash");
  for (const char* item : kShoppingList)
    for (const game::Purchaseables& offer : store->totalPurchaseables) {
      const engine::Button* buy = offer.buyLocalBtn.get();
      GameObject row = buy ? buy->gameObject().parent() : GameObject();
      if (row.valid() && row.name() == item && row.activeSelf() && offer.LocalValue <= cash &&
          engine::PrefsStore::getInt(item) != 1)
        return row;
    }
  return {};
}

int levelCount(engine::Engine& e) {
  const int buttons = [&] {
    // A list that cannot be found gives 0, which leaves an empty plan with no level to add.
    GameObject list = e.find("Canvas/LevelSelection/Levels");
    // The list's last child is not a level button.
    return list.valid() ? list.childCount() - 1 : 0;
  }();
  return buttons;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& e, AutoplayPlan plan)
    : e_(e), asked_(std::move(plan)), random_(asked_.seed ^ 0x5eedb07ull), combat_(random_) {}

void AutoplayBot::stop(const std::string& reason) {
  // Only the first stop takes effect, so a later call cannot replace the reason already reported.
  if (finished_) return;
  if (report_.stopReason.empty()) report_.stopReason = reason;
  // Controls still held would otherwise stay pressed after the bot stops acting.
  hands_.releaseAll(e_);
  finished_ = true;
}

void AutoplayBot::handOver(const std::string& why) {
  if (finished_) return;
  handedOver_ = true;
  if (phase_ == LevelPhase::Fighting && e_.activeSceneIndex() == kGameplayScene) {
    report_.attempts.push_back(watch_.finish(AttemptResult::Lost, eyes_.glance(e_)));
    report_.attempts.back().where = "handed over";
  }
  stop(why);
}

bool AutoplayBot::clickPath(const std::string& path) {
  std::string why;
  if (hands_.clickPath(e_, path, &why)) return true;
  // Only the latest refusal is kept; it is cleared on entering a scene and quoted if that screen
  // stalls.
  lastRefusal_ = path + ": " + why;
  return false;
}

bool AutoplayBot::closeAdvert() {
  // Headless an advert closes by itself; in the window a person closes it, and the game stands
  // still under it until then.
  const auto* ads = e_.system<kits::AdPlatform>();
  if (!ads || ads->closesByItself) return false;
  kits::AdScreen* ad = advert_.get();
  const uint64_t frame = e_.time().frameCount;
  if (!ad && frame >= advertSoughtAt_ + kAdvertSearchFrames) {
    advertSoughtAt_ = frame;
    advert_ = ad = e_.findObjectOfType<kits::AdScreen>();
  }
  if (!ad || ad->closesByItself) return false;
  // The game's clocks stand still under the advert: the reading time runs on the wall clock.
  const double now = e_.time().wallTime;
  if (!ad->closeButton.activeInHierarchy()) {
    advertReadAt_ = -1;
    return true;
  }
  if (advertReadAt_ < 0) advertReadAt_ = now + random_.range(0.3f, 0.9f);
  if (now >= advertReadAt_ && hands_.click(e_, ad->closeButton)) advertReadAt_ = -1;
  return true;
}

bool AutoplayBot::shown(std::string_view path) {
  return hands_.control(e_, path).activeInHierarchy();
}

bool AutoplayBot::ready(Step key, float minSeconds, float maxSeconds) {
  const double now = e_.time().unscaledTime;
  // A new key draws a new deadline: asked first at 12.0 s with a draw of 0.6, the answer turns
  // true at 12.6 s. It then stays true while the same key is asked for, so a refused click is
  // tried again on the next frame.
  if (waitingFor_ != key) {
    waitingFor_ = key;
    readyAt_ = now + random_.range(minSeconds, maxSeconds);
  }
  return now >= readyAt_;
}

int AutoplayBot::currentLevel() const {
  return plan_.level();
}

void AutoplayBot::noticeSceneChanges() {
  const auto& events = e_.trace().events();
  if (traceCursor_ > events.size()) traceCursor_ = events.size();
  // Several scene events between two frames merge into one flag, and only the scene active by then
  // is entered.
  for (; traceCursor_ < events.size(); ++traceCursor_)
    if (events[traceCursor_].kind == "scene") sceneChanged_ = true;
}

void AutoplayBot::enteredScene() {
  sceneChanged_ = false;
  sceneSince_ = e_.time().unscaledTime;
  lastRefusal_.clear();
  waitingFor_ = Step::None;
  chosen_ = false;
  boosting_ = false;
  hands_.releaseAll(e_);
  if (e_.activeSceneIndex() == kGameplayScene) {
    phase_ = LevelPhase::Briefing;
    combat_.reset();
    eyes_.forget();
    int level = currentLevel();
    if (auto* gc = e_.findObjectOfType<game::GameplayController>()) level = gc->SelectedLevel;
    watch_.begin(e_, level);
  }
}

void AutoplayBot::startPlanIfNeeded() {
  if (planned_) return;
  planned_ = true;
  const int count = levelCount(e_);
  std::vector<int> levels = asked_.levels;
  if (levels.empty()) {
    // Every unlocked level but the highest has been completed.
    const int first = std::max(0, engine::PrefsStore::getInt("TotalLevels") - 1);
    for (int l = first; l < count; ++l)
      levels.push_back(l);
  }
  plan_ = CampaignPlan(levels, asked_.attempts);
  report_.chosenLevels = levels;
  if (levels.empty()) stop("no level to play");
}

void AutoplayBot::beforeFrame() {
  if (finished_) return;
  noticeSceneChanges();
  if (sceneChanged_) enteredScene();
  if (closeAdvert()) return;
  const bool inLevel = e_.activeSceneIndex() == kGameplayScene;
  if (!inLevel && e_.time().unscaledTime - sceneSince_ > kStallSeconds) {
    stop("the screen of scene " + e_.activeSceneName() + " did not lead on" +
         (lastRefusal_.empty() ? "" : " (last click refused: " + lastRefusal_ + ")"));
    return;
  }
  if (e_.activeSceneIndex() == kStoryScene)
    storyIntro();
  else if (e_.activeSceneIndex() == kMenuScene)
    menu();
  else if (e_.activeSceneName() == kCutScene)
    cutscene();
  else if (inLevel)
    gameplay();
}

void AutoplayBot::afterFrame() {
  if (finished_ || e_.activeSceneIndex() != kGameplayScene ||
      (phase_ != LevelPhase::Briefing && phase_ != LevelPhase::Fighting))
    return;
  GameObject fire = hands_.control(e_, "Canvas/HUD/Controls/FireBtn");
  watch_.afterFrame(e_, eyes_.glance(e_), hands_.isPressed(fire));
}

void AutoplayBot::storyIntro() {
  if (ready(Step::SkipStory, 0.5f, 1.5f)) clickPath("Canvas/SkipBtn");
}

void AutoplayBot::menu() {
  startPlanIfNeeded();
  if (finished_ || chosen_) return;
  auto* ui = e_.findObjectOfType<game::UIManager>();
  if (!ui) return;
  const int level = currentLevel();
  const bool shopping = affordableBuy(e_).valid();
  if (ui->currentMenu == "MainMenu") {
    if (ready(Step::Play))
      clickPath(shopping ? "Canvas/MainMenu/StoreBtn" : "Canvas/MainMenu/PlayBtn");
  } else if (ui->currentMenu == "Store") {
    auto* store = e_.findObjectOfType<game::StoreUIManager>();
    if (GameObject row = affordableBuy(e_); row.valid() && store) {
      // The row's submenu first, through its tab.
      const std::string submenu = row.parent().name();
      if (submenu != store->currentSubmenu) {
        if (ready(Step::Tab))
          clickPath(submenu == "ItemStore" ? "Canvas/Store/ItemsTabBtn"
                                           : "Canvas/Store/GunsTabBtn");
      } else if (ready(Step::Buy)) {
        clickPath(row.path() + "/BuyBtn");
      }
    } else if (ready(Step::Back)) {
      clickPath("Canvas/Store/BackBtn");
    }
  } else if (ui->currentMenu == "LevelSelection" && shopping) {
    if (ready(Step::Back)) clickPath("Canvas/LevelSelection/BackBtn");
  } else if (ui->currentMenu == "LevelSelection") {
    const int unlocked = engine::PrefsStore::getInt("TotalLevels");
    if (level >= unlocked) {
      stop("level " + std::to_string(level) + " is locked (" + std::to_string(unlocked) +
           " unlocked)");
      return;
    }
    if (ready(Step::Level) &&
        clickPath("Canvas/LevelSelection/Levels/Level" + std::to_string(level)))
      chosen_ = true;
  } else if (ready(Step::Back)) {
    clickPath("Canvas/" + ui->currentMenu + "/BackBtn");
  }
}

void AutoplayBot::cutscene() {
  if (shown("Canvas/SkipBtn")) {
    if (ready(Step::SkipCut)) clickPath("Canvas/SkipBtn");
  } else if (shown("Canvas/LandedPanel/ContinueBtn")) {
    if (ready(Step::Landed)) clickPath("Canvas/LandedPanel/ContinueBtn");
  } else if (shown("Canvas/JumpBtn")) {
    if (ready(Step::Jump)) clickPath("Canvas/JumpBtn");
  } else if (shown("Canvas/OpenParachuteBtn")) {
    // A few seconds of free fall first.
    if (ready(Step::Chute, 1.5f, 4.f)) clickPath("Canvas/OpenParachuteBtn");
  } else if (shown("Canvas/BoostBtn") && !boosting_) {
    boosting_ = hands_.press(hands_.control(e_, "Canvas/BoostBtn"));
  }
}

void AutoplayBot::gameplay() {
  auto* gm = game::GameManager::instance.get();
  if (!gm) return;
  const bool playing = phase_ == LevelPhase::Briefing || phase_ == LevelPhase::Fighting;
  if (playing && gm->gameState == game::GameState::Completed) {
    endAttempt(AttemptResult::Won);
    return;
  }
  // The level runs behind the objective panel: it can be lost before the panel is closed.
  if (playing && gm->gameState == game::GameState::Failed) {
    endAttempt(AttemptResult::Lost);
    return;
  }
  switch (phase_) {
    case LevelPhase::Briefing:
      if (!shown("Canvas/ObjectivePanel")) {
        phase_ = LevelPhase::Fighting;
      } else if (ready(Step::Objective, 0.8f, 2.f)) {
        clickPath("Canvas/ObjectivePanel/CloseBtn");
      }
      return;
    case LevelPhase::Fighting:
      if (watch_.stuck()) {
        endAttempt(AttemptResult::Stuck);
      } else {
        combat_.step(e_, hands_, eyes_.look(e_, combat_.focus(), combat_.focusOnHead()));
      }
      return;
    case LevelPhase::Over:
      afterOutcome();
      return;
    case LevelPhase::Leaving:
      return;
  }
}

void AutoplayBot::endAttempt(AttemptResult result) {
  hands_.releaseAll(e_);
  outcome_ = result;
  outcomeAt_ = e_.time().unscaledTime;
  phase_ = LevelPhase::Over;
  settled_ = false;
  report_.attempts.push_back(watch_.finish(result, eyes_.glance(e_)));
}

void AutoplayBot::settle() {
  if (settled_) return;
  settled_ = true;
  AttemptRecord& a = report_.attempts.back();
  a.result = outcome_;
  const std::size_t position = plan_.position();
  const int attempt = plan_.attemptEnded(outcome_ == AttemptResult::Won);
  if (outcome_ == AttemptResult::Won) report_.completedLevels.push_back(a.level);
  if (onProgress) {
    char line[200];
    std::snprintf(line, sizeof line, "level %d (%zu/%zu) attempt %d: %s, %.1f game s, %.2f real s",
                  a.level, position + 1, plan_.levels().size(), attempt, resultName(a.result),
                  a.gameSeconds, a.realSeconds);
    onProgress(line);
  }
}

void AutoplayBot::afterOutcome() {
  if (e_.time().unscaledTime - outcomeAt_ > kStallSeconds) {
    stop("the result of level " + std::to_string(report_.attempts.back().level) +
         " never offered a way on");
    return;
  }
  // The panel on screen settles the result: a final kill with under a hit point left shows the
  // failed panel, and the level is not completed.
  if (outcome_ == AttemptResult::Won && !settled_ && !shown("Canvas/CompletePanel") &&
      shown("Canvas/FailedPanel"))
    outcome_ = AttemptResult::Lost;
  if (outcome_ == AttemptResult::Won) {
    if (!shown("Canvas/CompletePanel/ContinueBtn") || !ready(Step::Result)) return;
    settle();
    if (plan_.over()) {
      finished_ = true;  // the reward is paid and shown: nothing more to play
      return;
    }
    if (clickPath("Canvas/CompletePanel/ContinueBtn")) phase_ = LevelPhase::Leaving;
    return;
  }
  std::string panel = "Canvas/FailedPanel";
  if (outcome_ == AttemptResult::Stuck) {
    // Giving up from the pause panel.
    panel = "Canvas/PausePanel";
    if (!shown(panel)) {
      if (ready(Step::Pause)) clickPath("Canvas/HUD/PauseBtn");
      return;
    }
  }
  if (!shown(panel)) return;
  settle();
  const std::string button = panel + (plan_.retry() ? "/ReplayBtn" : "/HomeBtn");
  if (!shown(button) || !ready(Step::PausePanel)) return;
  if (!plan_.retry()) {
    // The first level the bot cannot win ends the campaign: the next ones stay locked.
    stop(plan_.stopReason());
    return;
  }
  if (clickPath(button)) phase_ = LevelPhase::Leaving;
}

}  // namespace app::autoplay
