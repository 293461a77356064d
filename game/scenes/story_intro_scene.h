// Builder of the story-intro scene (build index 1): three full-screen pictures shown in turn by
// `firstcutsceen`, a skip button to the menu and a quit button (`closedemo`).
#pragma once

namespace game {

void buildStoryIntroScene();

}  // namespace game
