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
  return target.valid() && std::any_of(targets_.begin(), targets_.end(),
                                       [&](const Entry& e) { return e.target == target; });
}

int OffscreenIndicatorService::count() const {
  return static_cast<int>(std::count_if(targets_.begin(), targets_.end(),
                                        [](const Entry& e) { return e.target.valid(); }));
}

int OffscreenIndicatorService::offscreenCount() const {
  return static_cast<int>(std::count_if(indicators_.begin(), indicators_.end(),
                                        [](const OffscreenIndicator& i) { return !i.onScreen; }));
}

void OffscreenIndicatorService::lateUpdate() {
  std::erase_if(targets_, [](const Entry& e) { return !e.target.valid(); });
  indicators_.clear();
  if (!camera.valid()) {
    if (!targets_.empty())
      engine::logOnce("kits.indicator.camera", "OffscreenIndicatorService: no camera object");
    return;
  }
  ViewCamera view;
  view.position = camera.position();
  view.rotation = camera.rotation();
  const auto* lens = camera.getComponent<engine::Camera>();
  view.verticalFieldOfView = lens ? lens->fieldOfView : verticalFieldOfView;
  view.screen = engine::Vec2(static_cast<float>(engine::Input::screenWidth()),
                             static_cast<float>(engine::Input::screenHeight()));
  for (const Entry& e : targets_) {
    if (!e.target.activeInHierarchy() || (shows && !shows(e.target))) continue;
    const IndicatorPlacement p = placeIndicator(view, e.target.position(), margin);
    indicators_.push_back({e.target, e.style, p.position, p.angle, p.onScreen});
  }
}

}  // namespace kits
