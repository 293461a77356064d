// The levels named on the command line: "3", "0-4", or a comma list of both ("0-2,5").
#pragma once

#include <string>
#include <vector>

namespace app::autoplay {

// Levels numbered from 0, in the order given, each once. False with `error` saying what is wrong
// (not a number, a range that runs backwards, a level at or past `levelCount`).
bool parseLevelChoice(const std::string& text, int levelCount, std::vector<int>& out,
                      std::string& error);

}  // namespace app::autoplay
