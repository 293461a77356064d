/*
 * Tracks registered objects and works out where their screen-edge arrows go, in two stages.
 * lateUpdate drops dead targets, then copies the view, the margin and the position of each target
 * to be shown. The first call to indicators() afterwards projects those copies onto the screen,
 * and later calls reuse the result until the next lateUpdate. The flag placed_ tells whether that
 * projection is still owed.
 */
#include "kits/indicator/offscreen_indicator_service.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/visual/camera.h"
#include "kits/indicator/screen_edge.h"

namespace kits {

const engine::ClassInfo& OffscreenIndicatorService::staticClassInfo() {
  static const auto info = engine::describeClass<OffscreenIndicatorService, engine::Component>(
      "OffscreenIndicatorService", [](auto& c) {
        c.getter("count", [](const OffscreenIndicatorService& s) { return s.count(); });
        c.getter("indicatorCount", [](const OffscreenIndicatorService& s) {
          return static_cast<int>(s.indicators().size());
        });
        // Reading this property runs the postponed placement, unlike the two counts above it.
        c.getter("offscreenCount",
                 [](const OffscreenIndicatorService& s) { return s.offscreenCount(); });
        c.field("camera", &OffscreenIndicatorService::camera);
        c.field("verticalFieldOfView", &OffscreenIndicatorService::verticalFieldOfView);
        c.field("margin", &OffscreenIndicatorService::margin);
      });
  return info;
}

void OffscreenIndicatorService::registerTarget(engine::GameObject target, int style) {
  if (!target.valid()) {
    engine::logOnce("kits.indicator.null", "OffscreenIndicatorService: null target ignored");
    return;
  }
  // One entry per target: a repeat changes the style in place and keeps its spot in the order.
  for (Entry& e : targets_)
    if (e.target == target) {
      e.style = style;
      return;
    }
  targets_.push_back({target, style});
}

void OffscreenIndicatorService::removeTarget(engine::GameObject target) {
  std::erase_if(targets_, [&](const Entry& e) { return e.target == target; });
}

bool OffscreenIndicatorService::isRegistered(engine::GameObject target) const {
  // The validity test comes first because an entry for a destroyed object stays in the list until
  // the next lateUpdate.
  return target.valid() && std::any_of(targets_.begin(), targets_.end(),
                                       [&](const Entry& e) { return e.target == target; });
}

int OffscreenIndicatorService::count() const {
  // Counts live entries instead of taking the list's size, which may include targets destroyed
  // since the last lateUpdate.
  return static_cast<int>(std::count_if(targets_.begin(), targets_.end(),
                                        [](const Entry& e) { return e.target.valid(); }));
}

const std::vector<OffscreenIndicator>& OffscreenIndicatorService::indicators() const {
  if (!placed_) {
    placed_ = true;
    for (size_t i = 0; i < indicators_.size(); ++i) {
      // Works only from the values stored by lateUpdate, so a camera or target that moves
      // afterwards does not change this frame's arrows.
      const IndicatorPlacement p = placeIndicator(view_, places_[i], placedMargin_);
      indicators_[i].position = p.position;
      indicators_[i].angle = p.angle;
      indicators_[i].onScreen = p.onScreen;
    }
  }
  return indicators_;
}

int OffscreenIndicatorService::offscreenCount() const {
  // Goes through indicators() so that onScreen is filled in; before placement it is false for
  // every entry.
  const auto& all = indicators();
  return static_cast<int>(std::count_if(all.begin(), all.end(),
                                        [](const OffscreenIndicator& i) { return !i.onScreen; }));
}

void OffscreenIndicatorService::lateUpdate() {
  std::erase_if(targets_, [](const Entry& e) { return !e.target.valid(); });
  indicators_.clear();
  places_.clear();
  // With both lists empty nothing is owed, so the early return below leaves a consistent, empty
  // result.
  placed_ = true;
  if (!camera.valid()) {
    if (!targets_.empty())
      engine::logOnce("kits.indicator.camera", "OffscreenIndicatorService: no camera object");
    return;
  }
  view_.position = camera.position();
  view_.rotation = camera.rotation();
  // Looked up each frame, so a changing camera field of view, or a Camera added or removed, takes
  // effect at the next lateUpdate.
  const auto* lens = camera.getComponent<engine::Camera>();
  view_.verticalFieldOfView = lens ? lens->fieldOfView : verticalFieldOfView;
  view_.screen = engine::Vec2(static_cast<float>(engine::Input::screenWidth()),
                              static_cast<float>(engine::Input::screenHeight()));
  placedMargin_ = margin;
  for (const Entry& e : targets_) {
    // Skipped targets stay registered and are asked about again next frame. The shows callback
    // runs while targets_ is being walked, so it must not register or remove targets.
    if (!e.target.activeInHierarchy() || (shows && !shows(e.target))) continue;
    indicators_.push_back({e.target, e.style});
    // Pushed in step with indicators_: the same index in both lists means the same target, which
    // the placement loop depends on.
    places_.push_back(e.target.position());
  }
  placed_ = indicators_.empty();
}

}  // namespace kits
