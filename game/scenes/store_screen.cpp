#include "game/scenes/store_screen.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "game/content/data_file.h"
#include "game/content/store_content.h"
#include "game/menus/store_items.h"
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

void rows(GameObject parent, const StoreSubmenuDef& content, StoreUIManager& manager) {
  const std::size_t n = content.rows.size();
  const float first = -0.5f * kRowStep * static_cast<float>(n > 0 ? n - 1 : 0);
  for (std::size_t i = 0; i < n; ++i) {
    const StoreRowDef& c = content.rows[i];
    const StoreItem* item = storeItemById(c.id);
    if (!item) continue;  // the content check refuses these; never sell what does not exist
    // The row is named after the item's owned flag and carries the tag hidden once it is owned.
    GameObject row = ui::widget(item->flag, parent, kCentre,
                                {first + kRowStep * static_cast<float>(i), 0}, {kRowWidth, 520});
    row.setTag(item->tag);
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
  StoreContent content;
  if (std::string error; !loadStoreContent(dataPath("store.json"), content, error))
    engine::log(error);
  for (const StoreSubmenuDef& def : content.submenus)
    rows(submenu(def.name, store, *manager), def, *manager);
  ui::button("BackBtn", store, {0.f, 1.f}, {180, -90}, {260, 100}, "Back", target, "Back");

  GameObject letsGo =
      ui::button("LetsGoBtn", store, {1.f, 1.f}, {-200, -90}, {300, 100}, "Let's go")->gameObject();
  letsGo.requireComponent<engine::Button>().onClick.addPersistentListener(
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
