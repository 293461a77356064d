/*
 * Builds the story intro from nothing: camera, canvas, sound controller, three captioned pictures
 * and two buttons. The firstcutsceen component receives the pictures and is also the target of the
 * skip button, so it is created before both. Only the first picture is left active.
 */
#include "game/scenes/story_intro_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/visual/camera.h"
#include "game/cutscenes/closedemo.h"
#include "game/cutscenes/firstcutsceen.h"
#include "game/menus/menu_music.h"
#include "game/scenes/sound_controller_builder.h"
#include "game/scenes/widget_builder.h"

namespace game {

namespace {

// Caption i belongs to picture i, so the order here is the order of the story.
constexpr const char* kCaptions[3] = {
    "Terrorists have taken the valley and hold its villages.",
    "At dawn a helicopter flies you in, low over the mountains.",
    "You jump at night, alone. Clear every area and bring the region back.",
};

}  // namespace

void buildStoryIntroScene() {
  engine::GameObject cam = engine::createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();

  engine::GameObject canvas = engine::createObject("Canvas");
  auto* c = canvas.addComponent<engine::Canvas>();
  c->referenceWidth = 1920.f;
  c->referenceHeight = 1080.f;
  // Halfway between matching width and height, so a screen of another shape scales by a blend of
  // both.
  c->matchWidthOrHeight = 0.5f;

  buildSoundController();
  auto* intro = engine::createObject("StoryIntro").addComponent<firstcutsceen>();
  intro->gameObject().addComponent<MenuMusic>();
  engine::GameObject pictures[3];
  for (int i = 0; i < 3; ++i) {
    // Names count from one while the array counts from zero: index 0 gives "Image1" and the
    // picture "story_1".
    std::string n = std::to_string(i + 1);
    pictures[i] = ui::fullScreenPanel("Image" + n, canvas, {1.f, 1.f, 1.f, 1.f});
    pictures[i].requireComponent<engine::Image>().picture = "story_" + n;
    // A caption band along the top, clear of the buttons at the bottom.
    engine::GameObject band = ui::widget("Caption", pictures[i], {0.5f, 0.f}, {0, 40}, {1500, 130});
    band.addComponent<engine::Image>()->color = {0.f, 0.f, 0.f, 0.55f};
    // The band is only decoration, so clicks on it pass through to what lies beneath.
    band.requireComponent<engine::Image>().raycastTarget = false;
    ui::label("Text", band, {0.5f, 0.5f}, {0, 0}, {1440, 120}, kCaptions[i], 44);
  }
  // Only the sequence shows the later pictures.
  pictures[1].setActive(false);
  pictures[2].setActive(false);
  intro->Image1 = pictures[0];
  intro->Image2 = pictures[1];
  intro->Image3 = pictures[2];

  // Buttons after the pictures, so they lie on top.
  ui::button("SkipBtn", canvas, {1.f, 1.f}, {-200, -90}, {320, 110}, "Skip", intro->gameObject(),
             "skip");
  engine::Button* quit = ui::button("QuitBtn", canvas, {0.f, 1.f}, {200, -90}, {320, 110}, "Quit");
  quit->gameObject().addComponent<closedemo>();
  // The button is its own target, so closedemo has to sit on the same object; the call carries no
  // argument.
  quit->onClick.addPersistentListener({quit->gameObject(), "", "CloseDemo", std::nullopt});
}

}  // namespace game
