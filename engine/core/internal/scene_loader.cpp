/*
 * Keeps the list of scene definitions and swaps the running scene for one of them. Requests only
 * record what is wanted: an immediate one fills a single slot, a background one joins a queue
 * while its data is prepared, usually on a detached thread. processLoads later picks what is due
 * and hands it to replaceScene, which tears down the old scene before building the new one.
 * loadNow skips the queueing and replaces at once.
 */
#include "engine/core/internal/scene_loader.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/assert.h"
#include "engine/core/internal/engine_core.h"

namespace engine {

int SceneLoader::add(SceneDef def) {
  defs_.push_back(std::move(def));
  return static_cast<int>(defs_.size()) - 1;
}

// Replaces the whole definition, name included, so a lookup by the old name may stop matching.
void SceneLoader::setBuilder(int index, SceneDef def) {
  ENGINE_ASSERT(index >= 0 && index < count(), "no scene at that build index");
  defs_[static_cast<size_t>(index)] = std::move(def);
}

// With duplicate names the lowest index wins. The -1 for no match can be passed on to def(), which
// answers null.
int SceneLoader::indexOf(std::string_view name) const {
  for (size_t i = 0; i < defs_.size(); ++i)
    if (defs_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer refers into defs_, so an add() that grows the vector invalidates it.
const SceneDef* SceneLoader::def(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return &defs_[static_cast<size_t>(index)];
}

std::string SceneLoader::activeName() const {
  const SceneDef* d = def(active_);
  return d ? d->name : "";
}

void SceneLoader::requestLoad(int index) {
  if (!def(index)) {
    log("Scene with build index " + std::to_string(index) + " couldn't be loaded");
    return;
  }
  // There is one slot, so the last valid request before processLoads wins; a bad index leaves an
  // earlier request standing.
  pending_ = index;
}

AsyncLoad SceneLoader::requestLoadAsync(EngineCore& core, int index) {
  auto state = std::make_shared<AsyncLoadState>();
  state->index = index;
  state->holdProgress = core.config.deterministic || core.arrivals.scheduled();
  state->seq = core.arrivals.number("load");
  const uint64_t frame = core.time.frameCount;
  // Between frames the request counts for the coming frame. At frameCount 7 it is stored as 7
  // inside a frame and can activate from 8; outside, it is stored as 8 and can activate from 9.
  state->requestFrame = core.frame.inFrame() ? frame : frame + 1;
  const SceneDef* d = def(index);
  if (!d) {
    log("Scene with build index " + std::to_string(index) + " couldn't be loaded");
    // Already done and never queued, so a caller waiting on it doesn't wait forever.
    state->done = true;
    state->progress = 1.f;
    state->heldProgress = 1.f;
    return AsyncLoad(state);
  }
  if (d->prepare) {
    auto prep = d->prepare;
    // The worker holds the state alive; it touches only the state and its own inputs.
    auto work = [state, prep] {
      // Preparation fills the first 0.9 of progress (p = 0.5 shows 0.45); activation supplies the
      // rest. The prepared flag comes last because processLoads takes it to mean the payload is
      // complete.
      state->payload = prep([&](float p) { state->progress = 0.9f * std::clamp(p, 0.f, 1.f); });
      state->progress = 0.9f;
      state->prepared = true;
    };
    try {
      std::thread(work).detach();
    } catch (const std::system_error&) {
      work();  // no thread to be had (a page without workers to spare): prepare it here
    }
  } else {
    state->progress = 0.9f;
    state->prepared = true;
  }
  async_.push_back(state);
  return AsyncLoad(state);
}

void SceneLoader::processLoads(EngineCore& core) {
  // A background load activates at the end of a later frame than the one that asked for it.
  std::vector<std::shared_ptr<AsyncLoadState>> ready;
  std::erase_if(async_, [&](const std::shared_ptr<AsyncLoadState>& st) {
    // A replay activates each load at its recorded frame, whatever the preparing thread does.
    const bool replay = core.arrivals.scheduled();
    if (replay) {
      const std::optional<uint64_t> at = core.arrivals.frameOf("load", st->seq);
      if (!at || core.time.frameCount < *at) return false;
    }
    if (replay || core.config.deterministic) {
      // Waits for the worker, so thread speed can't decide the activation frame.
      while (!st->prepared)
        std::this_thread::yield();
      st->heldProgress = st->progress;
    }
    if (!st->prepared || !st->allowActivation || core.time.frameCount <= st->requestFrame)
      return false;
    ready.push_back(st);
    return true;
  });
  if (pending_ >= 0) {
    int index = pending_;
    // Cleared before the scene is built, so a load requested during the build is kept for the next
    // call.
    pending_ = -1;
    std::shared_ptr<void> prepared;
    if (const SceneDef* d = def(index); d && d->prepare) prepared = d->prepare([](float) {});
    replaceScene(core, index, prepared);
  }
  // These run after the immediate load and in request order, so the last one ends up active.
  for (auto& st : ready) {
    core.arrivals.arrived("load", st->seq, core.time.frameCount);
    replaceScene(core, st->index, st->payload);
    st->progress = 1.f;
    st->heldProgress = 1.f;
    st->done = true;
  }
}

void SceneLoader::loadNow(EngineCore& core, int index) {
  std::shared_ptr<void> prepared;
  if (const SceneDef* d = def(index); d && d->prepare) prepared = d->prepare([](float) {});
  replaceScene(core, index, prepared);
}

void SceneLoader::replaceScene(EngineCore& core, int index, const std::shared_ptr<void>& prepared) {
  const SceneDef* d = def(index);
  if (!d) return;
  for (auto& s : core.systems)
    s->beforeSceneUnload();
  std::vector<HandleId> roots = core.objects.sceneRoots();
  for (HandleId id : roots)
    if (ObjectData* od = core.objects.resolve(id)) core.lifecycle.markDead(*od);
  // Destroys are carried out before timers look for hosts that are gone.
  core.lifecycle.flushDestroys();
  // Calls and destroys scheduled by the old scene die with it; persistent hosts keep theirs.
  core.timers.dropOrphans(core.objects);
  // Set before the systems and the builder run, so they already see the new scene as active.
  active_ = index;
  core.trace.emit("scene", {TraceField("index", index), TraceField("name", d->name)});
  for (auto& s : core.systems)
    s->sceneLoading(prepared);
  if (d->build) {
    BatchScope batch(core.lifecycle);
    d->build(prepared);
  }
}

}  // namespace engine
