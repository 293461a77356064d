/*
 * Keeps shots and impacts in two bounded queues that share one sequence counter, so a reader can
 * merge them back into the order they happened.
 */
#include "kits/fps/shot_feedback.h"

#include "engine/core/engine.h"
#include "kits/fps/receivers_on.h"

namespace kits {

const engine::ClassInfo& ShotFeedback::staticClassInfo() {
  static const auto info =
      engine::describeClass<ShotFeedback, engine::Component>("ShotFeedback", [](auto& c) {
        c.getter("shots", [](const ShotFeedback& f) { return static_cast<int>(f.shots().size()); });
        c.getter("impacts",
                 [](const ShotFeedback& f) { return static_cast<int>(f.impacts().size()); });
      });
  return info;
}

void ShotFeedback::recordShot(int slot) {
  shots_.push_back({++sequence_, engine::Time::time(), slot});
  // Dropping the oldest after the push leaves at most 64 records.
  if (shots_.size() > kKept) shots_.pop_front();
}

void ShotFeedback::recordImpact(const ShotImpact& impact) {
  ImpactRecord r;
  r.sequence = ++sequence_;
  r.time = engine::Time::time();
  r.point = impact.point;
  r.normal = impact.normal;
  r.hurt = impact.object.valid() && hasReceiver(impact.object);
  // A "Head" tag alone is not enough; the object must carry a live receiver as well.
  r.headShot = r.hurt && impact.object.tag() == "Head";
  impacts_.push_back(r);
  if (impacts_.size() > kKept) impacts_.pop_front();
}

}  // namespace kits
