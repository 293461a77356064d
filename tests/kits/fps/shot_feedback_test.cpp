/*
 * Fires single shots from a built player at a wall, a body and a head, and checks the shot and
 * impact records they leave. One player serves all the cases, so its records pile up and each case
 * compares with the counts taken before its own shot. A second test fills the shot list past its
 * limit to show what is kept.
 */
#include "kits/fps/shot_feedback.h"

#include <gtest/gtest.h>

#include "fps_fixture.h"

namespace kits::test {
namespace {

// What a player built by the kit reports about its own shots: what was hit, and how.
TEST_F(FpsKitTest, BuiltPlayersShotsAndImpactsReachItsFeedback) {
  struct Case {
    const char* name;
    bool receiver;
    const char* tag;
    bool hurt, head;
  };
  const Case cases[] = {{"Wall", false, "", false, false},
                        {"Body", true, "", true, false},
                        {"Head", true, "Head", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject target = c.receiver ? receiver(c.name, {0.f, 1.6f, 8.f})->gameObject()
                                           : box(c.name, {0.f, 1.6f, 8.f}, engine::Vec3(1.f));
    if (*c.tag) target.setTag(c.tag);
    // Built in the first case only, after its target is in place.
    if (!player) spawnPlayer();
    auto* feedback = player.getComponent<ShotFeedback>();
    ASSERT_NE(feedback, nullptr);
    const std::size_t shots = feedback->shots().size();
    const std::uint64_t before = feedback->lastSequence();
    frames(20);  // past the previous shot's fire interval
    record->fireHold = true;
    // One frame of held fire must give exactly one shot.
    frames(1);
    record->fireHold = false;
    ASSERT_EQ(feedback->shots().size(), shots + 1);
    EXPECT_EQ(feedback->shots().back().slot, weapons->currentSlot());
    EXPECT_GT(feedback->shots().back().sequence, before);
    ASSERT_FALSE(feedback->impacts().empty());
    const ImpactRecord& hit = feedback->impacts().back();
    // Shots and impacts draw from one running sequence, so an impact always numbers higher than
    // the shot that caused it.
    EXPECT_GT(hit.sequence, feedback->shots().back().sequence);
    // The target is centred at z = 8 with size 1, so the shot meets its near face at 7.5, and the
    // normal points back at the player.
    EXPECT_NEAR(hit.point.z, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f);
    EXPECT_EQ(hit.hurt, c.hurt);
    EXPECT_EQ(hit.headShot, c.head);
    // Cleared away so that the next target can stand in the same spot without overlapping it.
    engine.destroy(target);
    frames(1);
  }
}

TEST_F(FpsKitTest, FeedbackKeepsOnlyTheLatestRecords) {
  spawnPlayer();
  auto* feedback = &player.requireComponent<ShotFeedback>();
  // Records slots 0 to kKept + 4, so the five oldest drop out. The sequence still counts the
  // dropped ones and ends at kKept + 5.
  for (std::size_t i = 0; i < ShotFeedback::kKept + 5; ++i)
    feedback->recordShot(static_cast<int>(i));
  EXPECT_EQ(feedback->shots().size(), ShotFeedback::kKept);
  EXPECT_EQ(feedback->shots().back().slot, static_cast<int>(ShotFeedback::kKept + 4));
  EXPECT_EQ(feedback->lastSequence(), ShotFeedback::kKept + 5);
}

}  // namespace
}  // namespace kits::test
