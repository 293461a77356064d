#include "game/scenes/store_screen.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "game/menus/store_ui_manager.h"
#include "game/scenes/widget_builder.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Color kBackground{0.08f, 0.1f, 0.08f, 1.f};
constexpr engine::Color kRowBackground{0.16f, 0.2f, 0.15f, 1.f};
constexpr engine::Color kShade{0.f, 0.f, 0.f, 0.85f};
constexpr float kRowWidth = 340.f;
constexpr float kRowStep = 360.f;

struct RowContent {
  const char* object;
  const char* tag;
  const char* id;
  const char* name;
  const char* details;
  int price;
};

constexpr RowContent kGunRows[] = {
    {"Shotgun", "gun1", "shotgun", "Shotgun", "Close range, wide spread, heavy hits", 15},
    {"MP5", "gun2", "mp5", "HK MP5", "Powerfull gun with high accuracy & damage", 40},
    {"AK47", "gun3", "ak47", "AK-47", "Strong rifle with a fast rate of fire", 60},
    {"M4Rifle", "gun4", "m4rifle", "M4 Rifle", "Steady rifle for every range", 80},
    {"SniperRifle", "gun5", "sniperrifle", "Sniper Rifle", "One shot from afar, zoom sight", 100},
};
constexpr RowContent kItemRows[] = {
    {"Grenades", "gun6", "grenades", "Grenades", "A pack of hand grenades for crowded rooms", 20},
    {"UnlockAllGuns", "gun7", "unlock_guns", "Unlock all guns", "Every weapon of the store", 250},
};

// A submenu, hidden until the store opens it.
GameObject submenu(const std::string& name, GameObject store, StoreUIManager& manager) {
  GameObject s = ui::widget(name, store, {0.5f, 0.f}, {0, 330}, {1800, 560});
  auto* cg = s.addComponent<engine::CanvasGroup>();
  cg->alpha = 0.f;
  cg->interactable = false;
  cg->blocksRaycasts = false;
  manager.Submenues.push_back(cg);
  return s;
}

template <std::size_t N>
void rows(GameObject parent, const RowContent (&content)[N], StoreUIManager& manager) {
  const float first = -0.5f * kRowStep * static_cast<float>(N - 1);
  for (std::size_t i = 0; i < N; ++i) {
    const RowContent& c = content[i];
    GameObject row = ui::widget(c.object, parent, kCentre,
                                {first + kRowStep * static_cast<float>(i), 0}, {kRowWidth, 520});
    row.setTag(c.tag);
    row.addComponent<engine::Image>()->color = kRowBackground;
    Purchaseables p;
    p.name = c.name;
    p.details = c.details;
    p.LocalValue = c.price;
    p.ProductID = c.id;
    p.nameTxt = ui::label("NameTxt", row, {0.5f, 0.f}, {0, 40}, {320, 80}, "", 40);
    p.detaiksTxt = ui::label("DetailsTxt", row, kCentre, {0, -50}, {320, 180}, "", 28);
    p.localPriceTxt = ui::label("PriceTxt", row, {0.5f, 1.f}, {0, -150}, {320, 70}, "", 44);
    p.buyLocalBtn = ui::button("BuyBtn", row, {0.5f, 1.f}, {0, -40}, {300, 100}, "Buy");
    manager.totalPurchaseables.push_back(p);
  }
}

void boundButton(const std::string& name, GameObject parent, Vec2 anchor, Vec2 position,
                 const std::string& caption, GameObject target, const std::string& op,
                 const std::string& arg) {
  engine::Button* b = ui::button(name, parent, anchor, position, {300, 100}, caption);
  b->onClick.addPersistentListener({target, "", op, engine::Arg(arg)});
}

}  // namespace

void buildStoreScreen(GameObject canvas, UIManager& ui) {
  GameObject target = ui.gameObject();
  for (const auto& m : ui.Menues)
    if (m && m->gameObject().name() == "MainMenu")
      boundButton("StoreBtn", m->gameObject(), kCentre, {480, -80}, "Store", target, "OpenMenu",
                  "Store");

  GameObject store = ui::fullScreenPanel("Store", canvas, kBackground);
  auto* cg = store.addComponent<engine::CanvasGroup>();
  cg->alpha = 0.f;
  cg->interactable = false;
  cg->blocksRaycasts = false;
  ui.Menues.push_back(cg);
  auto* manager = store.addComponent<StoreUIManager>();

  ui::label("Title", store, {0.5f, 0.f}, {0, 90}, {1000, 120}, "Store", 80);
  ui::label("CashLabel", store, {1.f, 0.f}, {-460, 90}, {240, 80}, "Cash", 44);
  manager->TotalPlayerCashTxt =
      ui::label("TotalCashTxt", store, {1.f, 0.f}, {-200, 90}, {240, 80}, "", 56);
  boundButton("GunsTabBtn", store, {0.f, 0.f}, {200, 220}, "Guns", store, "OpenSubmenu",
              "GunStore");
  boundButton("ItemsTabBtn", store, {0.f, 0.f}, {520, 220}, "Items", store, "OpenSubmenu",
              "ItemStore");
  rows(submenu("GunStore", store, *manager), kGunRows, *manager);
  rows(submenu("ItemStore", store, *manager), kItemRows, *manager);
  ui::button("BackBtn", store, {0.f, 1.f}, {180, -90}, {260, 100}, "Back", target, "Back");

  GameObject letsGo =
      ui::button("LetsGoBtn", store, {1.f, 1.f}, {-200, -90}, {300, 100}, "Let's go")->gameObject();
  letsGo.getComponent<engine::Button>()->onClick.addPersistentListener(
      {target, "", "OpenMenu", engine::Arg(std::string("LevelSelection"))});
  letsGo.setActive(false);
  manager->LetsGoBtn = letsGo;

  // Last, so it lies on top of the rows.
  GameObject notice = ui::widget("NotEnoughCash", store, kCentre, {0, 0}, {1000, 240});
  notice.addComponent<engine::Image>()->color = kShade;
  ui::label("Text", notice, kCentre, {0, 0}, {960, 200},
            "Not enough cash! Play a level or watch a video to earn more.", 44);
  notice.setActive(false);
  manager->ImageCOin = notice;
}

}  // namespace game
