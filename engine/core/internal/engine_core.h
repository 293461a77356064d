// The insides of an engine instance, one part per job. Engine code reaches them through
// Engine::core(); game and kit code cannot include this (the layer check refuses it).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/arrivals.h"
#include "engine/core/engine.h"
#include "engine/core/internal/frame_scheduler.h"
#include "engine/core/internal/lifecycle.h"
#include "engine/core/internal/object_table.h"
#include "engine/core/internal/scene_loader.h"
#include "engine/core/internal/timers.h"

namespace engine {

struct EngineCore {
  explicit EngineCore(Engine::Config c) : config(c), random(c.seed) {}
  EngineCore(const EngineCore&) = delete;
  EngineCore& operator=(const EngineCore&) = delete;

  Engine::Config config;
  ObjectTable objects;
  Lifecycle lifecycle{*this};
  FrameScheduler frame;
  Timers timers;
  SceneLoader scenes;
  std::unordered_map<std::string, std::function<GameObject()>> templates;
  TimeState time;
  RandomSource random;
  Trace trace;
  Arrivals arrivals;
  std::set<std::string, std::less<>> loggedOnce;
  std::set<std::string, std::less<>> pauseReasons;
  // In the order they were added, which is the order their frame hooks run in.
  std::vector<std::unique_ptr<System>> systems;
  // Added after the list was fixed (see Engine::addSystem): never called.
  std::vector<std::unique_ptr<System>> refusedSystems;
};

// The core of the current engine.
inline EngineCore& currentCore() {
  return Engine::current().core();
}

}  // namespace engine
