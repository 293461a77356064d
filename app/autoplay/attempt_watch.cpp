#include "app/autoplay/attempt_watch.h"

#include <algorithm>
#include <cstdio>

#include "app/autoplay/battle_view.h"
#include "engine/core/engine.h"

namespace app::autoplay {

namespace {

uint64_t keyOf(engine::GameObject o) {
  // The index fills the upper 32 bits and gen the lower, so two handles sharing an index but
  // differing in gen stay separate soldiers in the map.
  return (static_cast<uint64_t>(o.id().index) << 32) | o.id().gen;
}

}  // namespace

void AttemptWatch::begin(engine::Engine& e, int level) {
  *this = AttemptWatch();
  record_.level = level;
  startedAt_ = std::chrono::steady_clock::now();
  // Starting at the end of the trace keeps sounds from before this attempt out of its head-shot
  // count.
  traceCursor_ = e.trace().events().size();
}

void AttemptWatch::afterFrame(engine::Engine& e, const BattleView& v, bool fireHeld) {
  record_.gameSeconds += e.time().deltaTime;
  if (!v.ready) return;
  bool progress = false;

  // A shot takes one round from its weapon, whichever slot (a switch may end in the frame of a
  // shot); a reload only moves rounds from the reserve into the clip, and the loadout only adds.
  if (fireHeld)
    for (std::size_t s = 0; s < v.rounds.size() && s < lastRounds_.size(); ++s)
      if (v.rounds[s] < lastRounds_[s]) record_.shots += lastRounds_[s] - v.rounds[s];
  lastRounds_ = v.rounds;
  if (lastGrenades_ >= 0 && v.grenades < lastGrenades_)
    record_.grenades += lastGrenades_ - v.grenades;
  lastGrenades_ = v.grenades;

  std::map<uint64_t, float> now;
  int hurt = 0;
  for (const Foe& f : v.foes) {
    const uint64_t k = keyOf(f.soldier);
    now[k] = f.health;
    if (auto it = health_.find(k); it != health_.end() && f.health < it->second) ++hurt;
  }
  // A soldier gone from the list since the last frame died this frame.
  for (const auto& [k, h] : health_)
    if (!now.count(k)) ++hurt;
  if (hurt > 0) progress = true;
  if (fireHeld) record_.hits += hurt;
  health_ = std::move(now);

  const auto& events = e.trace().events();
  if (traceCursor_ > events.size()) traceCursor_ = events.size();
  for (; traceCursor_ < events.size(); ++traceCursor_) {
    const engine::TraceEvent& ev = events[traceCursor_];
    if (ev.kind == "sound" && ev.text("clip") == "headshot" && ev.text("mode") != "stop")
      ++record_.headShots;
  }

  if (!havePosition_ || engine::length(v.feet - progressAt_) >= kProgressDistance) {
    progress = progress || havePosition_;
    progressAt_ = v.feet;
    havePosition_ = true;
  }
  sinceProgress_ = progress ? 0.0 : sinceProgress_ + e.time().deltaTime;
  record_.healthLeft = std::max(0.f, v.health);
}

AttemptRecord AttemptWatch::finish(AttemptResult result, const BattleView& v) {
  AttemptRecord r = record_;
  r.result = result;
  r.realSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
  // Hit points go below 0 with the shot that kills; a dead player has none left.
  if (v.ready) r.healthLeft = std::max(0.f, v.health);
  if (result == AttemptResult::Stuck && v.ready) {
    char where[160];
    const Foe* nearest = nullptr;
    for (const Foe& f : v.foes)
      if (!nearest || f.distance < nearest->distance) nearest = &f;
    std::snprintf(where, sizeof where, "stood at %.1f %.1f, %d soldiers left, nearest %.0f m away",
                  v.feet.x, v.feet.z, static_cast<int>(v.foes.size()),
                  nearest ? nearest->distance : 0.f);
    r.where = where;
  }
  return r;
}

}  // namespace app::autoplay
