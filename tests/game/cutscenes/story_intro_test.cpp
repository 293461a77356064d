/*
 * Runs the story intro scene and reads which of its three pictures is showing at chosen times. The
 * sequence runs on a timer and stops at the last picture, and the skip method leads to the menu.
 * The quit button is checked through the engine's trace.
 */
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "game/cutscenes/closedemo.h"
#include "game/cutscenes/firstcutsceen.h"
#include "game/scenes/scene_list.h"
#include "tests/game/menus/loading_fixture.h"

namespace gametest {
namespace {

struct StoryIntro : SceneFlowFixture {
  StoryIntro() {
    e.loadSceneNow(game::kSceneStoryIntro);
    frames(1);
  }
  // Which picture shows: 1, 2 or 3, or 0 when not exactly one does.
  int shown() {
    int which = 0;
    for (int i = 1; i <= 3; ++i) {
      engine::GameObject o = e.find("Canvas/Image" + std::to_string(i));
      // A second active picture turns the result into -1, and a third keeps it there because -1 is
      // nonzero too. The return then maps it to 0.
      if (o.valid() && o.activeSelf()) which = which ? -1 : i;
    }
    return which < 0 ? 0 : which;
  }
};

TEST_F(StoryIntro, PicturesInTurnAndTheLastStaysWithoutLoadingAnything) {
  struct Step {
    double at;
    int picture;
  };
  // The times lie 0.05 s either side of the changes at 6 s and 13 s.
  for (Step s : {Step{0.1, 1}, {5.95, 1}, {6.05, 2}, {12.95, 2}, {13.05, 3}, {40.0, 3}}) {
    runTo(s.at);
    EXPECT_EQ(shown(), s.picture) << "at " << s.at << " s";
  }
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneStoryIntro);
  // The one entry is the loading of the intro itself.
  EXPECT_EQ(e.trace().count("scene"), 1u);
}

TEST_F(StoryIntro, SkipDuringTheFirstPictureOpensTheMenuAndEndsTheSequence) {
  runTo(1.0);
  ASSERT_EQ(shown(), 1);
  e.findObjectOfType<game::firstcutsceen>()->skip();
  frames(1);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
  EXPECT_EQ(e.findObjectOfType<game::firstcutsceen>(true), nullptr);
  // Runs past 6 s and 13 s, when a sequence that was still alive would have acted.
  runTo(15.0);
  EXPECT_EQ(e.activeSceneIndex(), game::kSceneMenu);
}

TEST_F(StoryIntro, CloseDemoEndsTheApplication) {
  EXPECT_EQ(e.trace().count("quit"), 0u);
  e.find("Canvas/QuitBtn").requireComponent<game::closedemo>().CloseDemo();
  EXPECT_EQ(e.trace().count("quit"), 1u);
}

}  // namespace
}  // namespace gametest
