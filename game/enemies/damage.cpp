/*
 * Forwards hits and alerts from one hit-box to the soldier found at start; until start() has run,
 * or when the root has no TerroristAI, both are dropped. The object's own tag travels with the
 * damage.
 */
#include "game/enemies/damage.h"

#include "engine/audio/audio_source.h"
#include "engine/platform/prefs_store.h"

namespace game {

const engine::ClassInfo& Damage::staticClassInfo() {
  static const auto info = engine::describeClass<Damage, engine::Component>("Damage", [](auto& c) {
    c.field("_parent", &Damage::_parent);
    c.field("HeadShot", &Damage::HeadShot);
    c.op("setAlerted", &Damage::setAlerted);
    c.opFn("ApplyDamage", engine::ArgKind::Float, [](Damage& d, const engine::Arg& a) {
      // This entry point carries only an amount, so the direction is passed as zero.
      d.ApplyDamage(std::get<float>(a), engine::Vec3(0.f));
    });
  });
  return info;
}

void Damage::start() {
  engine::PrefsStore::setInt("EnimiHealthDead", 0);
  // Only the topmost object counts: a soldier nested under another object is out of reach.
  _parent = gameObject().root().getComponent<TerroristAI>();
}

void Damage::setAlerted() {
  if (_parent) _parent->setAlert();
}

void Damage::ApplyDamage(float dmg, engine::Vec3 dir) {
  if (!_parent) return;
  const std::string& tag = gameObject().tag();
  if (tag != "Head") {
    _parent->ApplyDamage(dmg, dir, tag);
    return;
  }
  // The incoming dmg is ignored here, however small or large it is.
  _parent->ApplyDamage(kHeadShotDamage, dir, tag);
  if (HeadShot) HeadShot->play();
}

}  // namespace game
