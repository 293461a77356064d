// Keeps the list of objects that get an arrow at the screen edge while they are out of view
// (objectives, enemies), and takes each arrow's target and view once per frame in lateUpdate,
// after everything has moved; the places follow from those when first read. The window reads
// indicators() to draw them. Registered objects that are
// destroyed drop out by themselves; inactive ones, and those `shows` turns down, stay registered
// but get no indicator. The view's field of view is the camera object's engine::Camera one when
// it has one (it follows a zoom), else `verticalFieldOfView`.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "kits/indicator/screen_edge.h"

namespace kits {

struct OffscreenIndicator {
  engine::GameObject target;
  int style = 0;               // the game's kind of arrow, passed through
  engine::Vec2 position{0.f};  // pixels, y down (see placeIndicator)
  float angle = 0.f;           // degrees, 0 right, 90 up
  bool onScreen = false;
};

class OffscreenIndicatorService : public engine::Component {
  COMMANDO_CLASS(OffscreenIndicatorService)
 public:
  // The object whose position and rotation are the view; without one no indicators are made.
  engine::GameObject camera;
  float verticalFieldOfView = 60.f;  // degrees
  float margin = 40.f;               // pixels kept free at every screen edge
  // Which registered targets get an indicator now (the game's choice: soldiers that are after
  // the player, say); all of them when unset.
  std::function<bool(engine::GameObject)> shows;

  // Registering again changes the style.
  void registerTarget(engine::GameObject target, int style = 0);
  void removeTarget(engine::GameObject target);
  bool isRegistered(engine::GameObject target) const;
  // Registered targets that still exist.
  int count() const;

  // This frame's indicators, one per registered, live, active target, in registration order.
  // Valid until the next lateUpdate.
  const std::vector<OffscreenIndicator>& indicators() const;
  // Those of them off screen: the arrows at the edge.
  int offscreenCount() const;

  void lateUpdate() override;

 private:
  struct Entry {
    engine::GameObject target;
    int style = 0;
  };
  std::vector<Entry> targets_;
  // This frame's indicators with the targets' places, placed on the screen when first read (a
  // headless run never reads them): state-wise the getters stay const.
  mutable std::vector<OffscreenIndicator> indicators_;
  std::vector<engine::Vec3> places_;
  ViewCamera view_;
  float placedMargin_ = 0.f;
  mutable bool placed_ = true;
};

}  // namespace kits
