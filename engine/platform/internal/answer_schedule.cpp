/*
 * Keeps one Due per request made under an engine, until handedOver() or forget() drops it, and
 * decides by the engine's frame count when its answer may go out. Except for requested() and
 * forget(), callers must see scheduled() return true first, because the other calls use the entry
 * and the current engine unchecked.
 */
#include "engine/platform/internal/answer_schedule.h"

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/platform/web_client.h"

namespace engine {

AnswerSchedule::AnswerSchedule() {
  const Engine* e = Engine::currentOrNull();
  fixedFrames_ = e && e->config().deterministic;
}

void AnswerSchedule::requested(uint64_t id, std::string url, double timeoutSeconds) {
  Engine* e = Engine::currentOrNull();
  if (!e) return;
  const uint64_t now = e->time().frameCount;
  due_[id] = Due{e->arrivals().number("web"), fixedFrames_ ? now + kHeadlessAnswerFrames : now,
                 std::move(url), timeoutSeconds};
}

void AnswerSchedule::forget(uint64_t id) {
  due_.erase(id);
}

bool AnswerSchedule::scheduled(uint64_t id) const {
  return due_.count(id) > 0 && Engine::currentOrNull();
}

bool AnswerSchedule::open(uint64_t id) const {
  const Due& d = due_.at(id);
  Engine& e = *Engine::currentOrNull();
  const uint64_t now = e.time().frameCount;
  // Without fixed frames d.frame is the frame of the request itself, so this holds at once.
  if (!e.arrivals().scheduled()) return now >= d.frame;
  // A replay: at its recorded frame, or later when the network is slower now.
  const std::optional<uint64_t> at = e.arrivals().frameOf("web", d.seq);
  // With no recorded frame the answer is held back.
  return at && now >= *at;
}

std::optional<double> AnswerSchedule::replayWaitSeconds(uint64_t id) const {
  if (!Engine::currentOrNull()->arrivals().scheduled()) return std::nullopt;
  return due_.at(id).timeoutSeconds + 5.0;
}

void AnswerSchedule::notCome(uint64_t id) {
  due_.at(id).missed = fixedFrames_;
}

void AnswerSchedule::handedOver(uint64_t id) {
  auto it = due_.find(id);
  const Due d = std::move(it->second);
  due_.erase(it);
  Engine& e = *Engine::currentOrNull();
  const uint64_t now = e.time().frameCount;
  if (d.missed)
    log("web: the answer to " + d.url + " came late, at frame " + std::to_string(now) +
        " instead of " + std::to_string(d.frame));
  // Uses the number taken at request time, the same one open() looks up in a replay, so answers
  // that come out of order still match their requests.
  e.arrivals().arrived("web", d.seq, now);
}

}  // namespace engine
