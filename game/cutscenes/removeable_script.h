// Sits on a falling figure with a physics body: keeps its air drag (lower while the boost control
// is held, so the figure drops faster) and ends the cutscene when the body lands on the ground
// tagged "Terrain".
#pragma once

#include "engine/core/component.h"

namespace game {

class RemoveableScript : public engine::Component {
  COMMANDO_CLASS(RemoveableScript)
 public:
  static constexpr float kNormalDrag = 1.f;
  static constexpr float kBoostDrag = 0.3f;

  bool boost = false;  // true while the boost control is held

  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;

  void OnPointerDown();
  void OnPointerUp();

 private:
  void setDrag(float drag);
};

}  // namespace game
