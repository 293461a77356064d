#include "game/scenes/gameplay_controls.h"

#include <iostream>
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/data_file.h"
#include "game/content/weapon_content.h"
#include "game/gamestate/game_manager.h"
#include "game/gamestate/gameplay_controller.h"
#include "game/player/desktop_controls.h"
#include "game/player/drag_handeler.h"
#include "game/player/gun_data_manager.h"
#include "game/player/input_control.h"
#include "game/player/ui_compatibility.h"
#include "game/scenes/widget_builder.h"
#include "kits/fps/mouse_look.h"
#include "kits/fps/weapon_manager.h"
#include "kits/touch/press_tint.h"
#include "kits/touch/touch_pad.h"
#include "kits/touch/virtual_button.h"
#include "kits/touch/virtual_joystick.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kBottomRight{1.f, 1.f};
constexpr Vec2 kTopRight{1.f, 0.f};

// A round on-screen button with a caption; press and release call `operation` on the player.
kits::VirtualButton* touchButton(const std::string& name, GameObject parent, Vec2 anchor,
                                 Vec2 position, float size, const std::string& caption,
                                 GameObject player, const std::string& operation,
                                 bool callOnRelease = true) {
  GameObject o = ui::widget(name, parent, anchor, position, {size, size});
  auto* img = o.addComponent<engine::Image>();
  img->picture = "round_button";
  img->raycastTarget = false;
  ui::label("Text", o, {0.5f, 0.5f}, {0.f, 0.f}, {size, size * 0.5f}, caption, 32);
  auto* b = o.addComponent<kits::VirtualButton>();
  img->color = o.addComponent<kits::PressTint>()->normal;
  b->bind(player, operation, true, callOnRelease ? engine::Arg(false) : engine::Arg());
  return b;
}

void applyWeaponList(GameObject player, GunDataManager& gdm) {
  WeaponContent content;
  std::string error;
  if (!loadWeaponContent(dataPath("weapons.json"), content, error)) {
    // The player keeps the kit's line-up; the problem is in the log.
    std::cerr << error << "\n";
    engine::log("Weapon list not loaded: " + error);
    return;
  }
  if (auto* weapons = player.getComponent<kits::WeaponManager>()) {
    weapons->slots = content.slots;
    weapons->grenade = content.grenade;
  }
  gdm.GunIcons = content.icons;
}

void buildWeaponHud(GameObject hud, GunDataManager& gdm) {
  GameObject panel = ui::widget("WeaponPanel", hud, kTopRight, {-420.f, 70.f}, {360.f, 110.f});
  // The icon on the left, the rounds on the right; neither runs into the other.
  auto* icon = ui::widget("GunImage", panel, {0.f, 0.5f}, {10.f, 0.f}, {150.f, 90.f})
                   .addComponent<engine::Image>();
  icon->raycastTarget = false;
  icon->color = {0.85f, 0.85f, 0.7f, 0.6f};
  if (!gdm.GunIcons.empty()) icon->picture = gdm.GunIcons[0];
  gdm.GunImage = icon;
  gdm.GunBullets = ui::label("GunBullets", panel, {1.f, 0.5f}, {0.f, 0.f}, {190.f, 80.f}, "", 44);
}

}  // namespace

GameObject createTouchLook() {
  GameObject o = engine::createObject("TouchLook");
  o.addComponent<DragHandeler>();
  return o;
}

void buildGameplayControls(GameObject player, GameObject touchLook) {
  auto* input = player.getComponent<InputControl>();
  GameObject hud = engine::find("Canvas/HUD");
  if (!input || !hud) {
    engine::log("Gameplay controls not built: no player input or no HUD");
    return;
  }
  GameObject controls = ui::widget("Controls", hud, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f});
  controls.requireComponent<engine::RectTransform>().stretch();
  controls.addComponent<UICompatibility>();

  GameObject gdmObj = engine::createObject("GunDataManager");
  auto* gdm = gdmObj.addComponent<GunDataManager>();
  applyWeaponList(player, *gdm);

  // The stick may already be part of the HUD; otherwise it is built here.
  if (!input->Joystick) {
    input->Joystick = ui::thumbStick(controls);
  }

  // Buttons before the pad: a finger goes to the first control enabled under it, and the pad
  // covers the right of the screen.
  touchButton("FireBtn", controls, kBottomRight, {-200.f, -220.f}, 240.f, "Fire", player,
              "Fire_UI");
  // A tap flips the zoom, so only the press calls it. In the corner below and right of Fire,
  // clear of the weapon in the hand.
  touchButton("ZoomBtn", controls, kBottomRight, {-30.f, -40.f}, 150.f, "Zoom", player, "Zoom_UI",
              false);
  kits::VirtualButton* grenade = touchButton("GrenadeBtn", controls, kBottomRight, {-200.f, -470.f},
                                             150.f, "", player, "ThrowGrenades");
  gdm->GrenadeBtnObj = grenade->gameObject();
  gdm->grenadesTxt = ui::label("grenadesTxt", grenade->gameObject(), {0.5f, 1.f}, {0.f, 30.f},
                               {150.f, 50.f}, "0", 32);
  touchButton("SwitchWeaponBtn", controls, kTopRight, {-100.f, 260.f}, 150.f, "Switch", player,
              "SwitchWeapon");
  kits::VirtualButton* pick = touchButton("PickUpBtn", controls, {0.5f, 0.5f}, {0.f, 200.f}, 180.f,
                                          "Pick up", player, "PickWeapon");
  input->ItemPickUpObj = pick->gameObject();
  input->ItemInfoTxt = ui::label("ItemInfoTxt", pick->gameObject(), {0.5f, 0.f}, {0.f, -40.f},
                                 {500.f, 50.f}, "", 32);
  // Hidden until the loadout shows it, and until an item is in reach.
  gdm->GrenadeBtnObj.setActive(false);
  input->ItemPickUpObj.setActive(false);

  GameObject padObj = ui::widget("LookPad", controls, {0.75f, 0.5f}, {0.f, 0.f}, {960.f, 1080.f});
  auto* pad = padObj.addComponent<kits::TouchPad>();
  if (auto* drag = touchLook.getComponent<DragHandeler>()) {
    drag->touchPad = pad;
    drag->MouseLook = player.getComponentInChildren<kits::MouseLook>();
  }

  buildWeaponHud(hud, *gdm);
}

void buildDesktopControls(GameObject player, GameplayController& level) {
  GameObject hud = engine::find("Canvas/HUD");
  auto* input = player.getComponent<InputControl>();
  GameObject padObj = engine::find("Canvas/HUD/Controls/LookPad");
  if (!hud || !input || !padObj) {
    engine::log("Desktop controls not built: no HUD, player input or look pad");
    return;
  }
  auto* desk = player.addComponent<DesktopControls>();
  desk->input = input;
  desk->lookPad = padObj.getComponent<kits::TouchPad>();
  desk->pauseTarget = level.gameObject();
  engine::Ref<GameplayController> gc = &level;
  desk->moment = [gc] {
    const GameManager* gm = GameManager::instance.get();
    if (!gc || !gm) return DesktopControls::Moment::Other;
    if (gc->gamePaused) return DesktopControls::Moment::Paused;
    return gm->gameState == GameState::Gameplay ? DesktopControls::Moment::Playing
                                                : DesktopControls::Moment::Other;
  };
  // Under the weather row, clear of the weapon and the controls.
  GameObject hint = ui::widget("DesktopHint", hud, {0.5f, 0.f}, {0.f, 230.f}, {1040.f, 150.f});
  auto* shade = hint.addComponent<engine::Image>();
  shade->color = {0.f, 0.f, 0.f, 0.55f};
  shade->raycastTarget = false;
  ui::label("Text", hint, {0.5f, 0.5f}, {0.f, 0.f}, {1000.f, 140.f}, DesktopControls::hintText(),
            30);
  hint.setActive(false);
  desk->hint = hint;
  desk->hintAfter = level._levelObjectivePanel;
}

}  // namespace game
