// `commando --autoplay`: the bot plays the chosen levels in a headless run, as fast as the machine
// allows, then prints its summary (and writes it as JSON with --summary).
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
// Runs frames of 1/60 s from the start-up scene until the bot is done; the exit status (0 every
// chosen level completed, 1 not, 2 bad options).
int runHeadlessAutoplay(engine::Engine& e, const AutoplayOptions& options, uint64_t seed);

}  // namespace app::autoplay
