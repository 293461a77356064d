/*
 * Builds the gameplay overlay in code and hands its widgets to the GameplayController.
 * buildGameplayHud makes the canvas, calls buildHud for the in-play widgets, then builds the
 * panels one after another and hides them. Handles go into the controller's fields or into a
 * panel's own component, while button presses come back through an object and a method name given
 * as text. The compiler does not check such a name, so renaming a bound method means changing it
 * here too. The player must exist beforehand, since the stick is handed to an InputControl found
 * in the scene.
 */
#include "game/scenes/gameplay_hud.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/ads/fb_big_banner_game_object_script.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/gamestate/level_complete.h"
#include "game/gamestate/level_failed.h"
#include "game/gamestate/level_objective.h"
#include "game/gamestate/level_pause.h"
#include "game/player/input_control.h"
#include "game/scenes/widget_builder.h"
#include "kits/touch/virtual_joystick.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Anchors are fractions of the parent with y counted downwards: {0.5, 0} is the middle of the top
// edge, {0.5, 1} the middle of the bottom. Widgets on the right or bottom edge therefore take
// negative offsets to come inwards.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kButtonSize{320.f, 110.f};
constexpr engine::Color kShade{0.f, 0.f, 0.f, 0.75f};

void buildHud(GameplayController& gc, GameObject canvas) {
  GameObject target = gc.gameObject();
  GameObject hud = engine::createObject("HUD", canvas);
  hud.addComponent<engine::RectTransform>()->stretch();
  // Below the weather buttons' row, which sits 20 screen pixels from the top at any scale.
  ui::label("TargetLbl", hud, {0.f, 0.f}, {170, 150}, {300, 50}, "Targets left", 30);
  gc.TargetTxt = ui::label("TargetTxt", hud, {0.f, 0.f}, {170, 210}, {300, 70}, "0", 56);
  gc.ScoreTxt = ui::label("ScoreTxt", hud, {0.5f, 0.f}, {0, 50}, {300, 60}, "0", 40);
  // Bottom centre, clear of the stick on the left and the buttons on the right.
  GameObject bar = ui::widget("HealthBarBack", hud, {0.5f, 1.f}, {-60, -40}, {440, 36});
  bar.addComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 0.8f};
  GameObject fill = engine::createObject("PlayerHealthBar", bar);
  fill.addComponent<engine::RectTransform>()->stretch();
  auto* fillImage = fill.addComponent<engine::Image>();
  // The rectangle stays stretched over the back plate; the health shown is the share of the image
  // that is drawn, not a change of its size.
  fillImage->filled = true;
  fillImage->color = {0.8f, 0.1f, 0.1f, 1.f};
  fillImage->raycastTarget = false;
  gc.PlayerHealthBar = fillImage;
  // A thin red frame, not a wash over the view: the window adds the edge toward the shooter.
  gc.BloodImg = ui::widget("BloodImg", hud, kCentre, {0, 0}, {0, 0});
  // ui::widget has already added the RectTransform, so it is fetched here. Stretching replaces the
  // zero size; without it the four edge anchors below would all fall on one point in the middle of
  // the screen.
  gc.BloodImg.requireComponent<engine::RectTransform>().stretch();
  struct Edge {
    const char* name;
    Vec2 anchor, position, size;
  };
  // Each strip is 14 units thick and sits 7 units, half its thickness, in from its border. The
  // length of 4000 is over twice the 1920 reference width, so the strips still reach the corners
  // on very wide or tall screens.
  for (const Edge& edge : {Edge{"Left", {0.f, 0.5f}, {7, 0}, {14, 4000}},
                           Edge{"Right", {1.f, 0.5f}, {-7, 0}, {14, 4000}},
                           Edge{"Top", {0.5f, 0.f}, {0, 7}, {4000, 14}},
                           Edge{"Bottom", {0.5f, 1.f}, {0, -7}, {4000, 14}}}) {
    auto* img = ui::widget(edge.name, gc.BloodImg, edge.anchor, edge.position, edge.size)
                    .addComponent<engine::Image>();
    img->color = {0.7f, 0.f, 0.f, 0.45f};
    // The frame is only there to be seen; as a raycast target it would catch touches along the
    // border.
    img->raycastTarget = false;
  }
  gc.BloodImg.setActive(false);
  ui::button("PauseBtn", hud, {1.f, 0.f}, {-90, 70}, {140, 100}, "II", target, "GamePause");
  kits::VirtualJoystick* joystick = ui::thumbStick(hud);
  // The search needs the player's InputControl to exist already. If none is found, the stick is
  // still drawn but bound to nothing, and no error is raised.
  if (auto* input = engine::findObjectOfType<InputControl>()) input->Joystick = joystick;
}

GameObject buildObjectivePanel(GameObject canvas) {
  GameObject p = ui::widget("ObjectivePanel", canvas, kCentre, {0, 0}, {1000, 560});
  p.addComponent<engine::Image>()->color = kShade;
  auto* lo = p.addComponent<LevelObjective>();
  lo->_panel = p;
  ui::label("Title", p, {0.5f, 0.f}, {0, 60}, {900, 70}, "Mission objective", 48);
  lo->_objectiveTxt = ui::label("ObjectiveTxt", p, kCentre, {0, -90}, {900, 140}, "", 40);
  ui::label("RewardLbl", p, kCentre, {-120, 40}, {300, 60}, "Reward", 36);
  lo->_rewardTxt = ui::label("RewardTxt", p, kCentre, {120, 40}, {300, 60}, "", 40);
  // No method name is given here, unlike the other panels' buttons: LevelObjective gets the button
  // itself, and the press has to be bound through that handle.
  lo->CloseBtn = ui::button("CloseBtn", p, {0.5f, 1.f}, {0, -90}, kButtonSize, "Start");
  return p;
}

GameObject buildTutorialPanel(GameObject canvas) {
  GameObject p = ui::fullScreenPanel("TutorialPanel", canvas, kShade);
  ui::label("Text", p, kCentre, {0, -100}, {1400, 300},
            "Move with the left stick, drag to look, press fire to shoot.", 44);
  engine::Button* close = ui::button("CloseBtn", p, kCentre, {0, 200}, kButtonSize, "Close");
  // The panel switches itself off through its own SetActive(false), so closing the tutorial does
  // not pass through the controller.
  close->onClick.addPersistentListener({p, "GameObject", "SetActive", engine::Arg(false)});
  return p;
}

GameObject buildPausePanel(GameObject canvas, GameObject target) {
  GameObject p = ui::fullScreenPanel("PausePanel", canvas, kShade);
  auto* lp = p.addComponent<LevelPause>();
  ui::label("Title", p, {0.5f, 0.f}, {0, 140}, {900, 90}, "Paused", 64);
  ui::label("SenLbl", p, kCentre, {-420, -140}, {360, 60}, "Look sensitivity", 36);
  GameObject sliderObj = ui::widget("SenSlider", p, kCentre, {60, -140}, {560, 50});
  sliderObj.addComponent<engine::Image>()->color = {0.3f, 0.3f, 0.3f, 1.f};
  auto* slider = sliderObj.addComponent<engine::Slider>();
  ui::sliderLook(*slider);
  // The range comes before the value, so that 4 is placed within 1 to 10, a third of the way
  // along. The value is set silently and before the listener is added, so building the panel does
  // not count as the player changing the sensitivity.
  slider->setRange(1.f, 10.f);
  slider->setValueWithoutNotify(4.f);
  slider->onValueChanged.addPersistentListener({p, "LevelPause", "updateSliderValue", {}});
  lp->SenSlider = slider;
  lp->senTxt = ui::label("SenTxt", p, kCentre, {420, -140}, {160, 60}, "", 40);
  // Resume calls the same GamePause as the HUD's pause button, so a change to that method affects
  // both.
  ui::button("ResumeBtn", p, kCentre, {-380, 120}, kButtonSize, "Resume", target, "GamePause");
  ui::button("ReplayBtn", p, kCentre, {0, 120}, kButtonSize, "Replay", target, "OnReplayPressed");
  ui::button("HomeBtn", p, kCentre, {380, 120}, kButtonSize, "Home", target, "OnHomePressed");
  // A native medium banner while the game is paused, below the buttons.
  ui::widget("NativeBannerHolder", p, {0.5f, 1.f}, {0, -40}, {600, 250})
      .addComponent<Fb_BigBanner_gameObjectScript>();
  return p;
}

GameObject buildCompletePanel(GameObject canvas, GameObject target) {
  GameObject p = ui::fullScreenPanel("CompletePanel", canvas, kShade);
  auto* lc = p.addComponent<LevelComplete>();
  ui::label("Title", p, {0.5f, 0.f}, {0, 160}, {1200, 100}, "Level complete", 72);
  lc->CashReward =
      ui::label("CashReward", p, kCentre, {0, -60}, {1000, 80}, "Reward added to your cash", 44);
  lc->Button1 =
      ui::button("HomeBtn", p, kCentre, {-220, 160}, kButtonSize, "Home", target, "OnHomePressed")
          ->gameObject();
  // The method name is matched as text, so its spelling has to stay the same as the controller's
  // method.
  lc->Button2 = ui::button("ContinueBtn", p, kCentre, {220, 160}, kButtonSize, "Continue", target,
                           "OnContinueePressed")
                    ->gameObject();
  // Both buttons start hidden inside the panel, so showing the panel alone offers no way out; they
  // have to be switched on through Button1 and Button2.
  lc->Button1.setActive(false);
  lc->Button2.setActive(false);
  return p;
}

GameObject buildFailedPanel(GameObject canvas, GameObject target) {
  GameObject p = ui::fullScreenPanel("FailedPanel", canvas, kShade);
  auto* lf = p.addComponent<LevelFailed>();
  ui::label("Title", p, {0.5f, 0.f}, {0, 160}, {1200, 100}, "Mission failed", 72);
  ui::label("CashLbl", p, kCentre, {-150, -60}, {400, 80}, "You earned", 44);
  // Left blank for the amount, which stands beside the "You earned" label; the complete panel's
  // CashReward holds a whole sentence instead.
  lf->CashReward = ui::label("CashReward", p, kCentre, {150, -60}, {300, 80}, "", 44);
  lf->Button1 =
      ui::button("HomeBtn", p, kCentre, {-220, 160}, kButtonSize, "Home", target, "OnHomePressed")
          ->gameObject();
  lf->Button2 = ui::button("ReplayBtn", p, kCentre, {220, 160}, kButtonSize, "Replay", target,
                           "OnReplayPressed")
                    ->gameObject();
  lf->Button1.setActive(false);
  lf->Button2.setActive(false);
  return p;
}

}  // namespace

void buildGameplayHud(GameplayController& gc) {
  GameObject canvas = engine::createObject("Canvas");
  auto* c = canvas.addComponent<engine::Canvas>();
  c->referenceWidth = 1920.f;
  c->referenceHeight = 1080.f;
  // Width and height weigh equally in the scale, so a screen that is not 16:9 favours neither the
  // sides nor the top and bottom.
  c->matchWidthOrHeight = 0.5f;
  buildHud(gc, canvas);
  GameObject target = gc.gameObject();
  // Later siblings lie on top: the result panels cover everything, the pause button included.
  gc._levelObjectivePanel = buildObjectivePanel(canvas);
  gc._tutorialPanel = buildTutorialPanel(canvas);
  gc._levelPaused = buildPausePanel(canvas, target);
  gc._levelComplete = buildCompletePanel(canvas, target);
  gc._levelFailed = buildFailedPanel(canvas, target);
  // Hidden last, once their widgets and bindings are in place. The controller keeps the handles,
  // which it needs because inactive panels are easily missed by a search.
  for (GameObject p : {gc._levelObjectivePanel, gc._tutorialPanel, gc._levelPaused,
                       gc._levelComplete, gc._levelFailed})
    p.setActive(false);
}

}  // namespace game
