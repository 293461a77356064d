/*
 * Spawns the soldier and tracer templates in the arena and checks what the rest of the game relies
 * on: part links, animator states and self-removal. Each soldier test arms the manager, places a
 * player about 42 units away and runs a frame before looking. Animator triggers also need a frame
 * before the state they lead to can be read.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "game/enemies/player_detector.h"
#include "tests/game/enemies/soldier_fixture.h"

namespace game::test {
namespace {

TEST_F(SoldierTest, TemplateWiresEveryPartAndHitReactionsReturnToLocomotion) {
  armManager();
  spawnPlayer({-30.f, 0.f, -30.f});
  TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f});
  frames(1);
  engine::GameObject o = ai->gameObject();
  EXPECT_EQ(ai->muzzle.name(), "muzzle");
  EXPECT_FALSE(ai->muzzle.activeSelf()) << "hidden at start";
  EXPECT_TRUE(ai->Audios);
  EXPECT_EQ(hitBox(ai, "Body")->_parent.get(), ai);
  EXPECT_EQ(hitBox(ai, "Head")->_parent.get(), ai);
  EXPECT_TRUE(o.findChild("Head").compareTag("Head"));
  EXPECT_FALSE(o.findChild("Body").compareTag("Head"));
  EXPECT_EQ(o.findChild("Detector").requireComponent<PlayerDetector>()._parent.get(), ai);
  EXPECT_TRUE(engine.hasTemplate(ai->BulletEffect.name));

  // Each reaction must be back in Locomotion within a second, which is also where the next one
  // starts from.
  for (const char* reaction : {"Hitted_1", "Hitted_2", "Hitted_3"}) {
    ai->animator->setTrigger(reaction);
    frames(1);
    EXPECT_EQ(ai->animator->currentStateName(), reaction);
    seconds(1.0);
    EXPECT_EQ(ai->animator->currentStateName(), "Locomotion") << reaction;
  }
  ai->animator->play("Dead");
  seconds(2.0);
  EXPECT_EQ(ai->animator->currentStateName(), "Dead");
}

TEST_F(SoldierTest, SoldierKilledOutrightStaysDeadDespiteItsHitTrigger) {
  armManager();
  spawnPlayer({-30.f, 0.f, -30.f});
  TerroristAI* ai = spawnSoldier({0.f, 0.f, 0.f});
  frames(1);
  // A handle of its own lets the loop below test that the animator still exists without going
  // through the soldier after its death.
  engine::Ref<engine::Animator> anim = ai->animator;
  // Reached from a hit reaction too, not only from locomotion.
  ai->animator->setTrigger("Hitted_2");
  frames(1);
  ASSERT_EQ(anim->currentStateName(), "Hitted_2");
  ai->ApplyDamage(500.f, engine::kForward, "Untagged");
  ASSERT_TRUE(ai->isDead);
  ASSERT_FALSE(ai->hit.empty()) << "the hit trigger is set after Dead starts";
  // The pending hit trigger could pull the animator out of Dead in a later frame, so every frame
  // is checked and not just the last.
  for (int i = 0; i < 50; ++i) {
    frames(1);
    ASSERT_TRUE(anim);
    ASSERT_EQ(anim->currentStateName(), "Dead") << "frame " << i;
  }
}

TEST_F(SoldierTest, TracerOfAShotRemovesItselfSoon) {
  engine::GameObject tracer =
      engine.instantiate(kSoldierBulletTemplate, {0.f, 1.f, 0.f}, engine::identityQuat());
  frames(1);
  ASSERT_TRUE(tracer.valid());
  // Twelve more frames at 1/60 s; the handle turns invalid once its object is destroyed.
  seconds(0.2);
  EXPECT_FALSE(tracer.valid());
}

}  // namespace
}  // namespace game::test
