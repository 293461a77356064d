// Checks the widgets on screen now, with the UI font's real metrics: every visible text fits its
// rect (width after wrapping, and height), every immediate-GUI caption fits its button, and every
// interactable Button or Slider takes the pointer at its centre and near its corners rather than
// a widget or GUI button lying over it. Gives one line per problem, naming the object.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Engine;

// Objects at these paths are modal panels: lying over the widgets outside them is their job.
std::vector<std::string> checkLayout(const Engine& engine,
                                     const std::vector<std::string>& modalPaths = {});

}  // namespace engine
