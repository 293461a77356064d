/*
 * Controls a fall through the boost flag: the pointer handlers set it and apply the matching drag
 * at once, while update() reapplies the drag chosen by the flag each frame, so a drag set
 * elsewhere does not last. Touching the terrain poses the landed figure, then either leaves for
 * the loading scene or opens a canvas child, depending on the stored level.
 */
#include "game/cutscenes/removeable_script.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/prefs_store.h"

namespace game {

const engine::ClassInfo& RemoveableScript::staticClassInfo() {
  static const auto info =
      engine::describeClass<RemoveableScript, engine::Component>("RemoveableScript", [](auto& c) {
        c.field("boost", &RemoveableScript::boost);
        c.op("OnPointerDown", &RemoveableScript::OnPointerDown);
        c.op("OnPointerUp", &RemoveableScript::OnPointerUp);
      });
  return info;
}

void RemoveableScript::setDrag(float drag) {
  auto* body = getComponent<engine::Rigidbody>();
  if (!body) return;
  // update() comes here every frame, so an unchanged drag must return before the settings are
  // applied again.
  if (body->drag == drag) return;
  body->drag = drag;
  // A body already in the world takes the new drag only when its settings are applied again.
  body->applySettings();
}

void RemoveableScript::update() {
  setDrag(boost ? kBoostDrag : kNormalDrag);
}

void RemoveableScript::OnPointerDown() {
  setDrag(kBoostDrag);
  boost = true;
  engine::log("OnPointerDown called.");
}

void RemoveableScript::OnPointerUp() {
  setDrag(kNormalDrag);
  boost = false;
  engine::log("OnPointerUp called.");
}

void RemoveableScript::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject.compareTag("Terrain")) return;
  // By now the figure under the parachute is the active "Flyer".
  engine::GameObject flyer = engine::findWithTag("Flyer");
  engine::GameObject landed = flyer.valid() ? flyer.child(0) : engine::GameObject();
  if (auto* anim = landed.valid() ? landed.getComponent<engine::Animator>() : nullptr) {
    anim->setEnabled(true);
    anim->setBool("idle", true);
    anim->setBool("jump", true);
  }
  // Any nonzero level leaves for the loading scene; only 0 goes on to the canvas.
  if (engine::PrefsStore::getInt("SelectedLevel") != 0) {
    engine::SceneManager::loadScene("Loading 1");
    return;
  }
  engine::GameObject canvas = engine::find("Canvas");
  // Index 4 is the fifth child, hence the test for more than four.
  if (canvas.valid() && canvas.childCount() > 4) canvas.child(4).setActive(true);
}

}  // namespace game
