/*
 * Builds two loading screens from one shared canvas: a title, a progress bar and a percentage text
 * under a main camera. The shared builder returns the bar and the text, and each scene hands them
 * to its own screen component, which then has the widgets it is to update. The start-up scene adds
 * the sound controller and menu music, while the pre-gameplay scene adds a skip button and a
 * banner.
 */
#include "game/scenes/loading_scenes.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/visual/camera.h"
#include "game/ads/loads_ads.h"
#include "game/menus/loding.h"
#include "game/menus/loding1.h"
#include "game/menus/loding2.h"
#include "game/menus/menu_music.h"
#include "game/scenes/banner_builder.h"
#include "game/scenes/sound_controller_builder.h"
#include "game/scenes/widget_builder.h"

namespace game {

namespace {

using engine::GameObject;

// Carries the widgets from the shared canvas builder to the scene builders. The pointers refer to
// components on scene objects and own nothing.
struct LoadingWidgets {
  GameObject canvas;
  engine::Image* bar = nullptr;
  engine::Text* text = nullptr;
};

// The camera carries the advert mediation in scenes that show adverts, so it keeps that name.
void buildMainCamera() {
  GameObject cam = engine::createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  cam.addComponent<LoadsAds>();
}

LoadingWidgets buildLoadingCanvas(const char* title) {
  buildMainCamera();
  LoadingWidgets w;
  w.canvas = engine::createObject("Canvas");
  auto* c = w.canvas.addComponent<engine::Canvas>();
  c->referenceWidth = 1920.f;
  c->referenceHeight = 1080.f;
  c->matchWidthOrHeight = 0.5f;
  ui::fullScreenPanel("Background", w.canvas, {0.05f, 0.07f, 0.05f, 1.f});
  ui::label("Title", w.canvas, {0.5f, 0.5f}, {0, -160}, {1200, 120}, title, 72);
  GameObject back = ui::widget("LoadingBar", w.canvas, {0.5f, 0.5f}, {0, 120}, {1200, 48});
  // The dark track. The fill is its child and stretches over it, so resizing the track resizes the
  // bar.
  back.addComponent<engine::Image>()->color = {0.15f, 0.15f, 0.15f, 1.f};
  GameObject fill = engine::createObject("Fill", back);
  fill.addComponent<engine::RectTransform>()->stretch();
  w.bar = fill.addComponent<engine::Image>();
  // Progress is drawn by cutting the picture to the fill amount, while the rectangle keeps its
  // full width.
  w.bar->filled = true;
  w.bar->color = {0.85f, 0.65f, 0.1f, 1.f};
  w.bar->raycastTarget = false;
  // The screen leaves the bar where the scene puts it: empty.
  w.bar->setFillAmount(0.f);
  // Empty until the screen starts and writes its "0%".
  w.text = ui::label("ProgressText", w.canvas, {0.5f, 0.5f}, {0, 210}, {400, 80}, "", 48);
  return w;
}

}  // namespace

void buildStartupLoadingScene() {
  LoadingWidgets w = buildLoadingCanvas("COMMANDO");
  buildSoundController();
  auto* screen = engine::createObject("LoadingScreen").addComponent<loding>();
  screen->gameObject().addComponent<MenuMusic>();
  screen->slider = w.bar;
  screen->progressText = w.text;
}

void buildPreGameplayLoadingScene() {
  LoadingWidgets w = buildLoadingCanvas("Loading mission");
  auto* screen = engine::createObject("LoadingScreen").addComponent<loding1>();
  screen->slider = w.bar;
  screen->progressText = w.text;
  engine::Button* skip =
      ui::button("SkipBtn", w.canvas, {1.f, 1.f}, {-200, -90}, {320, 110}, "Menu");
  // The component must sit on the button's own object, because the click listener below looks for
  // the skip operation on that object.
  skip->gameObject().addComponent<loding2>();
  buildStandardBanner();
  skip->onClick.addPersistentListener({skip->gameObject(), "", "skip", std::nullopt});
}

}  // namespace game
