/*
 * Builds the whole menu scene from the level file. Full-screen menus are created hidden and
 * entered in the UIManager's list, and their buttons call operations on the manager's object by
 * name, with an argument where one is needed. Pop-up panels work differently: they are inactive
 * objects that the manager holds directly. The manager has to exist before the menus, since they
 * fill its fields, and the reward buttons come after the menus because they look them up under the
 * canvas. If the level file fails to load, the problem is logged and the scene is still built.
 */
#include "game/scenes/menu_scene.h"
#include "game/scenes/sound_controller_builder.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/visual/camera.h"
#include "game/ads/loads_ads.h"
#include "game/ads/monotization.h"
#include "game/content/data_file.h"
#include "game/content/level_content.h"
#include "game/gamestate/game_data.h"
#include "game/menus/fb_logger.h"
#include "game/menus/settings_pop_up.h"
#include "game/menus/ui_manager.h"
#include "game/scenes/banner_builder.h"
#include "game/scenes/briefing_plate.h"
#include "game/scenes/reward_buttons.h"
#include "game/scenes/store_screen.h"
#include "game/scenes/widget_builder.h"
#include "game/shared/sound_controller.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// Anchors are fractions of the parent, and y grows downward: 0, 0 is the top left corner and 0.5,
// 1 the middle of the bottom edge.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kButtonSize{420.f, 110.f};
constexpr engine::Color kMenuBackground{0.08f, 0.1f, 0.08f, 1.f};
constexpr engine::Color kShade{0.f, 0.f, 0.f, 0.8f};
// Six tiles of 120 at a step of 135 take 5 * 135 + 120 = 795 units, which fits the 810 wide level
// grid.
constexpr int kLevelColumns = 6;

// A full-screen menu, hidden until UIManager opens it.
GameObject menu(const std::string& name, GameObject canvas, UIManager& ui) {
  // The object itself stays active; it is hidden through its canvas group. Zero alpha alone would
  // leave an unseen menu able to catch clicks, so interaction and raycasts are switched off too.
  GameObject m = ui::fullScreenPanel(name, canvas, kMenuBackground);
  auto* cg = m.addComponent<engine::CanvasGroup>();
  cg->alpha = 0.f;
  cg->interactable = false;
  cg->blocksRaycasts = false;
  // The list follows the order of the build calls, so moving a call in buildMenuScene also moves
  // its menu in this list.
  ui.Menues.push_back(cg);
  return m;
}

// For buttons whose operation takes an argument, such as the name of the menu to open. Buttons
// without one pass target and operation straight to ui::button.
engine::Button* bound(const std::string& name, GameObject parent, Vec2 anchor, Vec2 position,
                      const std::string& caption, GameObject target, const std::string& op,
                      engine::Arg arg, Vec2 size = kButtonSize) {
  engine::Button* b = ui::button(name, parent, anchor, position, size, caption);
  b->onClick.addPersistentListener({target, "", op, std::move(arg)});
  return b;
}

void buildMainMenu(GameObject canvas, UIManager& ui) {
  GameObject target = ui.gameObject();
  GameObject m = menu("MainMenu", canvas, ui);
  ui::label("Title", m, {0.5f, 0.f}, {0, 160}, {1400, 160}, "COMMANDO", 110);
  // One column of four, one size, evenly spaced between the title (and the feed's banner under
  // it) and the links; it fits down to a 21:9 phone, where the canvas is 943 units high.
  constexpr Vec2 kColumn{420.f, 84.f};
  // The rows lie at -60, 40, 140 and 240 from the centre; at 84 units high they leave gaps of 16.
  constexpr float kStep = 100.f;
  constexpr float kFirst = -60.f;
  bound("PlayBtn", m, kCentre, {0, kFirst}, "Play", target, "OpenMenu",
        std::string("LevelSelection"), kColumn);
  bound("StoreBtn", m, kCentre, {0, kFirst + kStep}, "Store", target, "OpenMenu",
        std::string("Store"), kColumn);
  ui::button("SettingsBtn", m, kCentre, {0, kFirst + 2 * kStep}, kColumn, "Settings", target,
             "settingsPanel_On");
  ui::button("ExitBtn", m, kCentre, {0, kFirst + 3 * kStep}, kColumn, "Exit", target,
             "exitPanel_On");
  constexpr float kLinksY = -70.f;
  // Each row holds the object name, the caption and the argument passed to OnButtonClick.
  const char* links[][3] = {{"MoreGamesBtn", "More games", "MoreGames"},
                            {"RateUsBtn", "Rate us", "Rateus"},
                            {"PrivacyBtn", "Privacy", "Privacy"}};
  // Gives x = -690, -230 and 230. The Share button below takes 690, the fourth place at the same
  // step of 460, so a change to the spacing has to include it.
  for (int i = 0; i < 3; ++i)
    bound(links[i][0], m, {0.5f, 1.f}, {-690.f + 460.f * static_cast<float>(i), kLinksY},
          links[i][1], target, "OnButtonClick", std::string(links[i][2]));
  // Sharing goes through the share sheet, not through the menu's own link operation.
  GameObject sharer = engine::createObject("FbLogger");
  sharer.addComponent<FbLogger>();
  ui::button("ShareBtn", m, {0.5f, 1.f}, {690, kLinksY}, kButtonSize, "Share", sharer, "ShareAapp");
}

// Fills the manager's text and panel fields as it creates the widgets. A null mission gives a
// screen without level buttons, but the rest, including the grid's footer, is still built.
void buildLevelSelection(GameObject canvas, UIManager& ui, const Mission* mission) {
  GameObject target = ui.gameObject();
  GameObject m = menu("LevelSelection", canvas, ui);
  ui.MissionTitleTxt = ui::label("MissionTitleTxt", m, {0.5f, 0.f}, {0, 70}, {1600, 80}, "", 60);
  ui.MissionDescriptionTxt =
      ui::label("MissionDescriptionTxt", m, {0.5f, 0.f}, {0, 150}, {1700, 80}, "", 30);
  // The grid on the left, the briefing on the right: neither lies over the other.
  ui.LevelParent = ui::widget("Levels", m, {0.f, 0.f}, {80, 300}, {810, 420});
  const int count = mission ? static_cast<int>(mission->Levels.size()) : 0;
  for (int i = 0; i < count; ++i) {
    // Fills row by row: level index 7 lands in column 1 of row 1, at 135, 135.
    const Vec2 at{135.f * static_cast<float>(i % kLevelColumns),
                  135.f * static_cast<float>(i / kLevelColumns)};
    // The caption counts from 1, while the SelectLevel argument and the object name count from 0.
    engine::Button* b = ui::button("Level" + std::to_string(i), ui.LevelParent, {0.f, 0.f}, at,
                                   {120, 120}, std::to_string(i + 1));
    // The tile picture takes the list's white or grey tint; its label stays light on it.
    b->requireComponent<engine::Image>().picture = "level_tile";
    // Child 0 is the caption that ui::button made. The lock is added later and so comes after it.
    b->gameObject().child(0).requireComponent<engine::Text>().fontSize = 48;
    b->onClick.addPersistentListener({target, "", "SelectLevel", engine::Arg(i)});
    // The first level has no lock, so lockButtons is shifted by one: entry 0 belongs to level
    // index 1, captioned 2.
    if (i == 0) continue;
    // The overlay lets clicks through: a locked level still answers with its refusal.
    GameObject lock = engine::createObject("Lock", b->gameObject());
    // Stretched over the tile, so the dark tint covers all of it.
    lock.addComponent<engine::RectTransform>()->stretch();
    auto* img = lock.addComponent<engine::Image>();
    img->picture = "lock";
    img->color = {0.f, 0.f, 0.f, 0.4f};
    img->raycastTarget = false;
    ui.lockButtons.push_back(lock);
  }
  // The list's last child is not a level button.
  ui::widget("Footer", ui.LevelParent, {0.f, 1.f}, {0, 0}, {810, 40});

  GameObject brief = ui::widget("Briefing", m, {1.f, 0.f}, {-60, 300}, {600, 640});
  brief.addComponent<engine::Image>()->color = kShade;
  brief.addComponent<BriefingPlate>();  // no empty box before a level is chosen
  ui.LevelTxt = ui::label("LevelTxt", brief, {0.5f, 0.f}, {0, 30}, {560, 60}, "", 40);
  ui.DescriptionTxt = ui::label("DescriptionTxt", brief, kCentre, {0, -105}, {560, 230}, "", 32);
  ui.RewardTxt = ui::label("RewardTxt", brief, kCentre, {0, 60}, {560, 60}, "", 36);
  // Holds the Play button and is switched off once that is built, so the briefing starts without a
  // way to begin a level.
  ui.GameStartPanel = ui::widget("GameStartPanel", brief, {0.5f, 1.f}, {0, -40}, {560, 120});
  ui::button("PlayBtn", ui.GameStartPanel, kCentre, {0, 0}, kButtonSize, "Play", target,
             "PlayGame");
  ui.GameStartPanel.setActive(false);
  ui::button("BackBtn", m, {0.f, 1.f}, {180, -90}, {260, 100}, "Back", target, "Back");
}

// The switches themselves are not here: the button opens the same pop-up as the title menu's
// Settings button.
void buildSettingsMenu(GameObject canvas, UIManager& ui) {
  GameObject target = ui.gameObject();
  GameObject m = menu("Settings", canvas, ui);
  ui::label("Title", m, {0.5f, 0.f}, {0, 160}, {1000, 120}, "Settings", 80);
  ui::button("SoundMusicBtn", m, kCentre, {0, 0}, kButtonSize, "Sound and music", target,
             "settingsPanel_On");
  ui::button("BackBtn", m, {0.f, 1.f}, {180, -90}, {260, 100}, "Back", target, "Back");
}

// Asks the same question as the exit panel, but this one is a menu in the manager's list, so No
// goes back instead of closing a panel.
void buildExitMenu(GameObject canvas, UIManager& ui) {
  GameObject target = ui.gameObject();
  GameObject m = menu("ExitMenu", canvas, ui);
  ui::label("Question", m, kCentre, {0, -150}, {1200, 120}, "Quit the game?", 70);
  ui::button("YesBtn", m, kCentre, {-250, 80}, kButtonSize, "Yes", target, "quitApplication");
  ui::button("NoBtn", m, kCentre, {250, 80}, kButtonSize, "No", target, "Back");
}

// The buttons call the panel's own SettingsPopUp, not the UIManager, so the component must sit on
// the panel object that is passed as their target.
GameObject buildSettingsPanel(GameObject canvas) {
  GameObject p = ui::fullScreenPanel("SettingsPanel", canvas, kShade);
  GameObject box = ui::widget("Box", p, kCentre, {0, 0}, {900, 620});
  box.addComponent<engine::Image>()->color = kMenuBackground;
  auto* pop = p.addComponent<SettingsPopUp>();
  // On comes before off, first for sound and then for music: indices 0 and 1 are the sound pair, 2
  // and 3 the music pair.
  pop->btnImgList = {"sound_on", "sound_off", "music_on", "music_off"};
  // The switch pictures say on or off; the caption sits under the icon.
  engine::Button* sound =
      ui::button("SoundBtn", box, kCentre, {-200, -60}, {300, 220}, "Sound", p, "SoundBtnClick");
  pop->soundImg = sound->getComponent<engine::Image>();
  engine::Button* music =
      ui::button("MusicBtn", box, kCentre, {200, -60}, {300, 220}, "Music", p, "MusicBtnClick");
  pop->musicImg = music->getComponent<engine::Image>();
  for (engine::Button* b : {sound, music}) {
    // White is the neutral tint, so the picture shows in its own colours.
    b->requireComponent<engine::Image>().color = {1.f, 1.f, 1.f, 1.f};
    b->requireComponent<engine::Image>().picture = b == sound ? "sound_on" : "music_on";
    auto& caption = b->gameObject().child(0).requireComponent<engine::Text>();
    caption.alignment = engine::TextAlignment::LowerCenter;
    caption.fontSize = 32;
  }
  ui::button("CloseBtn", box, {0.5f, 1.f}, {0, -90}, kButtonSize, "Close", p, "CloseBtnClick");
  p.setActive(false);
  return p;
}

// Needs the manager as target because both answers are its operations; the panel has no component
// of its own to take them.
GameObject buildExitPanel(GameObject canvas, GameObject target) {
  GameObject p = ui::fullScreenPanel("ExitPanel", canvas, kShade);
  ui::label("Question", p, kCentre, {0, -150}, {1200, 120}, "Quit the game?", 70);
  ui::button("YesBtn", p, kCentre, {-250, 80}, kButtonSize, "Yes", target, "quitApplication");
  ui::button("NoBtn", p, kCentre, {250, 80}, kButtonSize, "No", target, "exitPanel_Off");
  p.setActive(false);
  return p;
}

// Uses the opaque menu background, so it covers the menus completely, where the other two panels
// let them show through a shade.
GameObject buildLoadingPanel(GameObject canvas) {
  GameObject p = ui::fullScreenPanel("LoadingPanel", canvas, kMenuBackground);
  ui::label("Text", p, kCentre, {0, 0}, {1000, 120}, "Loading...", 70);
  p.setActive(false);
  return p;
}

}  // namespace

// The prepared data is ignored; the level file is read here, on each build.
void buildMenuScene(const std::shared_ptr<void>&) {
  LevelContent content;
  std::string error;
  if (!loadLevelContent(dataPath("levels.json"), content, error)) engine::log(error);
  // Points into the local content, so it is valid only until this function returns. The level list
  // takes no more than the level count from it.
  const Mission* mission = content.Missions.empty() ? nullptr : &content.Missions[0];

  // Lives until the function returns, so the whole scene is built within one batch.
  engine::Engine::BuildBatch batch(engine::Engine::current());
  // So the scene also starts directly; a copy from an earlier scene removes itself.
  engine::createObject("GameData").addComponent<GameData>()->Missions = content.Missions;
  buildSoundController();
  GameObject cam = engine::createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  cam.addComponent<LoadsAds>();

  GameObject canvas = engine::createObject("Canvas");
  auto* c = canvas.addComponent<engine::Canvas>();
  c->referenceWidth = 1920.f;
  c->referenceHeight = 1080.f;
  // Halfway between matching width and height. A 21:9 screen then gets 1080 * sqrt((16/9) /
  // (21/9)), about 943 units of height, the figure the title menu's column is sized for.
  c->matchWidthOrHeight = 0.5f;
  GameObject manager = engine::createObject("UIManager");
  auto* ui = manager.addComponent<UIManager>();
  buildMainMenu(canvas, *ui);
  buildLevelSelection(canvas, *ui, mission);
  buildSettingsMenu(canvas, *ui);
  buildExitMenu(canvas, *ui);
  buildStoreScreen(canvas, *ui);
  buildRewardButtons(canvas, *ui);
  engine::createObject("Monotization").addComponent<Monotization>();
  // Later siblings lie on top of the menus.
  ui->settingsPanel = buildSettingsPanel(canvas);
  ui->exitPanel = buildExitPanel(canvas, manager);
  ui->loadingPanel = buildLoadingPanel(canvas);
  buildMenuBanners(canvas);
}

}  // namespace game
