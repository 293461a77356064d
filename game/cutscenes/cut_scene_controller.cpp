/*
 * Plays the flight and the jump as two timed routines, the first begun at start and the second by
 * jumpNow. The flight ends by placing the jump helicopter and revealing the jump button; the jump
 * releases the figure and opens the parachute if the player has not done so. Parts of the placed
 * copy are found by tag when needed, and openParachuteClick tells the timed opening that a manual
 * one came first.
 */
#include "game/cutscenes/cut_scene_controller.h"

#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/prefs_store.h"
#include "game/cutscenes/cutscene_animators.h"
#include "game/cutscenes/removeable_script.h"
#include "game/gamestate/saved_progress.h"

namespace game {

namespace {

using engine::GameObject;

// An unset handle is skipped, so an object missing from the scene does not stop the sequence.
void show(GameObject o, bool visible) {
  if (o.valid()) o.setActive(visible);
}

// The copy of the jump helicopter (or its child), looked up afresh: the scene may replace it.
GameObject heliChild(int index) {
  GameObject heli = engine::findWithTag("helicop");
  // An index past the last child gives an invalid handle, which the callers ignore; index 2, for
  // example, needs at least three children.
  return heli.valid() && heli.childCount() > index ? heli.child(index) : GameObject();
}

}  // namespace

const engine::ClassInfo& CutSceneController::staticClassInfo() {
  using C = CutSceneController;
  static const auto info =
      engine::describeClass<C, engine::Component>("CutSceneController", [](auto& c) {
        c.field("playerPositions", &C::playerPositions);
        c.field("flyHelicopter", &C::flyHelicopter);
        c.field("fadeImage", &C::fadeImage);
        c.field("helicopterCamera", &C::helicopterCamera);
        c.field("helicopter", &C::helicopter);
        c.field("jumpButton", &C::jumpButton);
        c.field("openParachuteBtn", &C::openParachuteBtn);
        c.field("camera1", &C::camera1);
        c.field("skipButton", &C::skipButton);
        c.field("boost", &C::boost);
        c.field("openParachuteClick", &C::openParachuteClick);
        c.field("selectedLevel", &C::selectedLevel);
        c.op("jumpNow", &C::jumpNow);
        c.op("openParachuteButton", &C::openParachuteButton);
        c.op("parachuteController", &C::parachuteController);
        c.op("SkipButton", &C::SkipButton);
      });
  return info;
}

void CutSceneController::start() {
  selectedLevel = engine::PrefsStore::getInt("SelectedLevel");
  // Without a position the jump never comes; the nearest level's one keeps the scene going.
  if (!playerPositions.empty())
    selectedLevel =
        levelInRange("SelectedLevel", selectedLevel, static_cast<int>(playerPositions.size()));
  startRoutine(flight());
  // Never for level 0 nor in the first cutscene ever played.
  if (selectedLevel == 0)
    show(skipButton, false);
  else if (engine::PrefsStore::getInt("skip") == 1)
    show(skipButton, true);
  // Written after the check above, so this run still counts as the first. A level 0 run sets it
  // too, and the next cutscene for another level then shows the button.
  engine::PrefsStore::setInt("skip", 1);
}

engine::Routine CutSceneController::flight() {
  co_await engine::waitForSeconds(kFlightSeconds);
  setAnimatorBool(fadeImage, "fade", true);
  co_await engine::waitForSeconds(kHandOverFadeSeconds);
  // No wait follows this line, so the helicopter, buttons and cameras change over in the same step
  // in which the fade is released.
  setAnimatorBool(fadeImage, "fade", false);
  // Checked again here because start leaves the level uncorrected when the list is empty, and
  // because a listed position may itself be unset.
  const bool placed = selectedLevel >= 0 &&
                      selectedLevel < static_cast<int>(playerPositions.size()) &&
                      playerPositions[static_cast<std::size_t>(selectedLevel)].valid();
  if (placed && flyHelicopter.valid()) {
    GameObject at = playerPositions[static_cast<std::size_t>(selectedLevel)];
    engine::instantiate(flyHelicopter, at.position(), at.rotation());
  } else {
    // No position for this level: the jump cannot happen, so the cutscene is left here.
    engine::log("CutScene: no jump position for level " + std::to_string(selectedLevel));
  }
  show(jumpButton, placed);
  // Must come after instantiate, since the child looked up here belongs to the new copy.
  setAnimatorBool(heliChild(1), "idle", true);
  show(helicopterCamera, false);
  show(helicopter, false);
  show(camera1, false);
  if (!placed) SkipButton();
}

void CutSceneController::jumpNow() {
  // Hidden at once, so a second press cannot start another jump routine.
  show(jumpButton, false);
  show(openParachuteBtn, true);
  startRoutine(jump());
}

engine::Routine CutSceneController::jump() {
  if (GameObject j = heliChild(1); j.valid()) {
    auto* body = j.getComponent<engine::Rigidbody>();
    // A body already on the figure is reused and one is added only when missing, so there is
    // something to carry the drag set below.
    if (!body) body = j.addComponent<engine::Rigidbody>();
    body->drag = RemoveableScript::kNormalDrag;
    body->applySettings();
    if (auto* script = j.getComponent<RemoveableScript>()) script->setEnabled(true);
    setAnimatorBool(j, "jump", true);
  }
  co_await engine::waitForSeconds(kHeliflyDelay);
  setAnimatorBool(heliChild(1), "helifly", true);
  co_await engine::waitForSeconds(kFreeFallDelay);
  show(heliChild(2), false);
  GameObject flyer = engine::findWithTag("Flyer");
  if (flyer.valid() && flyer.childCount() > 0) flyer.child(0).setActive(true);
  co_await engine::waitForSeconds(kAutoOpenDelay);
  // The waits add up to 0.4 + 1 + 20 = 21.4 s after the jump press; a parachute opened by hand
  // before then makes this do nothing.
  if (!openParachuteClick) openParachuteButton();
}

void CutSceneController::openParachuteButton() {
  // Set before the early return below, so the timed opening in jump is skipped even when no flyer
  // is found.
  openParachuteClick = true;
  show(openParachuteBtn, false);
  show(boost, true);
  GameObject flyer = engine::findWithTag("Flyer");
  if (!flyer.valid()) return;
  flyer.setParent({}, true);
  show(engine::findWithTag("helicop"), false);
  if (flyer.childCount() > 1) {
    GameObject parachute = flyer.child(1);
    parachute.setActive(true);
    // Taken off the flyer before the flyer is deactivated below; as its child it would disappear
    // along with it.
    parachute.setParent({}, true);
  }
  flyer.setActive(false);
}

// Opens the parachute at most once, whereas openParachuteButton itself repeats its steps on each
// call.
void CutSceneController::parachuteController() {
  if (!openParachuteClick) openParachuteButton();
}

void CutSceneController::SkipButton() {
  engine::SceneManager::loadScene("Loading 1");
}

}  // namespace game
