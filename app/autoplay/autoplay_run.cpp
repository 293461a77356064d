#include "app/autoplay/autoplay_run.h"

#include <iostream>
#include <memory>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/level_choice.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "game/content/data_file.h"
#include "game/content/level_content.h"

namespace app::autoplay {

std::unique_ptr<AutoplayBot> makeBot(engine::Engine& e, const AutoplayOptions& options,
                                     uint64_t seed, std::string& error) {
  AutoplayPlan plan;
  plan.seed = seed;
  plan.attempts = options.attempts;
  if (options.attempts < 1) {
    error = "--attempts must be at least 1";
    return nullptr;
  }
  if (!options.levels.empty()) {
    game::LevelContent content;
    if (!game::loadLevelContent(game::dataPath("levels.json"), content, error)) return nullptr;
    const int count =
        content.Missions.empty() ? 0 : static_cast<int>(content.Missions[0].Levels.size());
    if (!parseLevelChoice(options.levels, count, plan.levels, error)) {
      error = "--levels: " + error;
      return nullptr;
    }
  }
  auto bot = std::make_unique<AutoplayBot>(e, std::move(plan));
  // A line at the end of each attempt, in a headless run and in the window alike.
  bot->onProgress = [](const std::string& line) { std::cerr << line << "\n"; };
  return bot;
}

int reportAndExitStatus(AutoplayBot& bot, const AutoplayOptions& options, std::ostream& out) {
  // The summary ends the output: what the game traces as it shuts down goes to the trace file
  // only. A person who took over plays on, and the echo with them.
  if (!bot.handedOver()) bot.engine().trace().setEcho(nullptr);
  writeSummaryText(bot.report(), out);
  if (!options.summaryPath.empty()) {
    std::string error;
    if (!writeSummaryFile(bot.report(), options.summaryPath, error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  return bot.report().exitStatus();
}

bool personTookOver(engine::Engine& e) {
  auto* input = e.system<engine::InputSystem>();
  // Without an input system the answer is false, so no hand-over is signalled.
  return input && (input->pointerDown(0) || input->touchCount() > 0);
}

}  // namespace app::autoplay
