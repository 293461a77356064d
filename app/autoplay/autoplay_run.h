// `commando --autoplay`: the bot for a run (app/game_session drives it), and its summary (printed,
// and written as JSON with --summary).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace app::autoplay {

class AutoplayBot;

struct AutoplayOptions {
  bool enabled = false;
  std::string levels;  // "" (the campaign from the first level not completed), "3", "0-4"
  int attempts = 3;
  std::string summaryPath;
};

// The bot for an engine with the game installed, writing a progress line to standard error after
// each attempt; null with `error` set when the options are bad.
std::unique_ptr<AutoplayBot> makeBot(engine::Engine& e, const AutoplayOptions& options,
                                     uint64_t seed, std::string& error);
// Prints the summary to `out`, the run's last output (the trace's echo stops, unless a person took
// over), and writes the JSON file when asked; the run's exit status.
int reportAndExitStatus(AutoplayBot& bot, const AutoplayOptions& options, std::ostream& out);
// Whether the person at the screen pressed the pointer or touched the screen in the last frame:
// the bot never does (it works the controls directly), so this is the hand-over signal.
bool personTookOver(engine::Engine& e);

}  // namespace app::autoplay
