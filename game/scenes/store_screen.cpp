/*
 * Lays out the store menu in code and connects it to the managers that run it. Item texts and
 * prices come from store.json and weapon figures from weapons.json; both are loaded before the
 * first card is built. Each submenu in the content becomes a hidden panel with a line of cards,
 * and each card hands its widgets to the StoreUIManager as one Purchaseables entry. Price, name
 * and description labels start blank here, while figures and the owned mark are written at once.
 * Creation order matters, because later siblings lie on top of earlier ones.
 */
#include "game/scenes/store_screen.h"

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/ui/canvas_group.h"
#include "game/content/data_file.h"
#include "game/content/store_content.h"
#include "game/content/weapon_content.h"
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
constexpr engine::Color kOwnedGreen{0.45f, 0.9f, 0.4f, 1.f};
constexpr float kRowWidth = 340.f;
constexpr float kRowHeight = 520.f;
// The step leaves a gap of 20 between cards. Five cards take 4 * 360 + 340 = 1780 units, which
// just fits the 1800 wide submenu; a sixth would run over its edges.
constexpr float kRowStep = 360.f;

// A submenu, hidden until the store opens it.
GameObject submenu(const std::string& name, GameObject store, StoreUIManager& manager) {
  // Hidden through its canvas group rather than by deactivation, so the object stays active.
  // Submenus enter the manager's list in the order of the content file.
  GameObject s = ui::widget(name, store, {0.5f, 0.f}, {0, 330}, {1800, 560});
  auto* cg = s.addComponent<engine::CanvasGroup>();
  cg->alpha = 0.f;
  cg->interactable = false;
  cg->blocksRaycasts = false;
  manager.Submenues.push_back(cg);
  return s;
}

// The weapon's figures from the weapon list, or the grenade's; empty for anything else.
std::string figuresOf(const StoreItem& item, const WeaponContent& weapons, std::string* picture) {
  // An item is matched to a weapon by its owned flag, which must equal the weapon's name exactly.
  // The first match wins, and picture is left untouched when nothing matches.
  for (std::size_t i = 0; i < weapons.slots.size(); ++i) {
    const kits::WeaponSlot& w = weapons.slots[i];
    if (w.name != item.flag) continue;
    if (i < weapons.icons.size()) *picture = weapons.icons[i];
    const std::string pellets = w.pellets > 1 ? " x" + engine::formatInt(w.pellets) : "";
    // fireRate is the time between shots, so it is inverted for display: 0.1 becomes 10 shots per
    // second. A rate of zero shows as 0 instead of dividing by it.
    return "Damage " + engine::formatShortest(w.damage) + pellets + "   Clip " +
           engine::formatInt(w.clipSize) + "\n" +
           engine::formatOneDecimal(w.fireRate > 0.f ? 1.f / w.fireRate : 0.f) +
           " shots/s   Range " + engine::formatShortest(w.range) + " m";
  }
  // Grenades are not among the weapon slots, so they are recognised by item id. The string_view
  // makes this a comparison of characters.
  if (std::string_view(item.id) == "grenades") {
    *picture = "grenade";
    return "Damage " + engine::formatShortest(weapons.grenade.damage) + "\nBlast " +
           engine::formatShortest(weapons.grenade.blastRadius) + " m";
  }
  return "";
}

// Each item is a card (name, picture, description, figures) with its sale part over the
// card's lower end: the price and the buttons, on the object named after the item's owned flag
// and carrying the tag hidden once it is owned. Hidden, it uncovers the card's owned mark.
void rows(GameObject parent, const StoreSubmenuDef& content, const WeaponContent& weapons,
          StoreUIManager& manager) {
  const std::size_t n = content.rows.size();
  // Centres the line on the parent: three cards start at -360 and follow at 0 and 360. The test
  // for n keeps the unsigned n - 1 from wrapping round when there are no rows. Positions follow
  // the row index, so a skipped row leaves its place empty.
  const float first = -0.5f * kRowStep * static_cast<float>(n > 0 ? n - 1 : 0);
  for (std::size_t i = 0; i < n; ++i) {
    const StoreRowDef& c = content.rows[i];
    const StoreItem* item = storeItemById(c.id);
    if (!item) continue;  // the content check refuses these; never sell what does not exist
    const float x = first + kRowStep * static_cast<float>(i);
    GameObject card = ui::widget(std::string(item->flag) + "Card", parent, kCentre, {x, 0},
                                 {kRowWidth, kRowHeight});
    card.addComponent<engine::Image>()->color = kRowBackground;
    Purchaseables p;
    p.name = c.name;
    p.details = c.details;
    p.LocalValue = c.price;
    p.ProductID = c.id;
    p.nameTxt = ui::label("NameTxt", card, {0.5f, 0.f}, {0, 20}, {320, 60}, "", 40);
    std::string picture;
    const std::string figures = figuresOf(*item, weapons, &picture);
    if (!picture.empty()) {
      GameObject look = ui::widget("Picture", card, {0.5f, 0.f}, {0, 88}, {250, 80});
      look.addComponent<engine::Image>()->picture = picture;
    }
    p.detaiksTxt = ui::label("DetailsTxt", card, {0.5f, 0.f}, {0, 172}, {320, 66}, "", 26);
    ui::label("FiguresTxt", card, {0.5f, 0.f}, {0, 242}, {320, 64}, figures, 26);
    ui::label("OwnedTxt", card, {0.5f, 1.f}, {0, -60}, {320, 90}, "Owned", 52)->color = kOwnedGreen;
    // The card's lower edge is at 260, half its height. Centred at 260 - 105 = 155 and 210 high,
    // the sale part covers 50 to 260. It is a sibling of the card, not a child, so it can be
    // hidden while the card stays, and it is made after the card to lie over it.
    GameObject sale =
        ui::widget(item->flag, parent, kCentre, {x, kRowHeight * 0.5f - 105.f}, {kRowWidth, 210});
    sale.setTag(item->tag);
    sale.addComponent<engine::Image>()->color = kRowBackground;
    p.localPriceTxt = ui::label("PriceTxt", sale, {0.5f, 0.f}, {0, 62}, {320, 50}, "", 40);
    p.buyLocalBtn = ui::button("BuyBtn", sale, {0.5f, 1.f}, {0, -12}, {300, 86}, "Buy");
    // The entry is copied into the list, so this must come after the last of its widget pointers
    // is set.
    manager.totalPurchaseables.push_back(p);
  }
}

// For clicks that pass a string: the operation is called by name on the target with arg. The plain
// button helper takes a target and an operation but no argument.
void boundButton(const std::string& name, GameObject parent, Vec2 anchor, Vec2 position,
                 const std::string& caption, GameObject target, const std::string& op,
                 const std::string& arg) {
  engine::Button* b = ui::button(name, parent, anchor, position, {300, 100}, caption);
  b->onClick.addPersistentListener({target, "", op, engine::Arg(arg)});
}

}  // namespace

void buildStoreScreen(GameObject canvas, UIManager& ui) {
  GameObject target = ui.gameObject();

  GameObject store = ui::fullScreenPanel("Store", canvas, kBackground);
  auto* cg = store.addComponent<engine::CanvasGroup>();
  cg->alpha = 0.f;
  cg->interactable = false;
  cg->blocksRaycasts = false;
  // Joins the UIManager's menus while invisible and deaf to clicks; the store's own submenus go to
  // the StoreUIManager instead.
  ui.Menues.push_back(cg);
  auto* manager = store.addComponent<StoreUIManager>();

  ui::label("Title", store, {0.5f, 0.f}, {0, 90}, {1000, 120}, "Store", 80);
  ui::label("CashLabel", store, {1.f, 0.f}, {-460, 90}, {240, 80}, "Cash", 44);
  manager->TotalPlayerCashTxt =
      ui::label("TotalCashTxt", store, {1.f, 0.f}, {-200, 90}, {240, 80}, "", 56);
  // The last argument is a submenu name, while the panels take theirs from store.json, so the two
  // need to agree.
  boundButton("GunsTabBtn", store, {0.f, 0.f}, {200, 220}, "Guns", store, "OpenSubmenu",
              "GunStore");
  boundButton("ItemsTabBtn", store, {0.f, 0.f}, {520, 220}, "Items", store, "OpenSubmenu",
              "ItemStore");
  StoreContent content;
  // A failed load is logged and building goes on with whatever the content holds, so the menu
  // still gets its title, tabs and Back button. The same goes for the weapons below.
  if (std::string error; !loadStoreContent(dataPath("store.json"), content, error))
    engine::log(error);
  WeaponContent weapons;
  if (std::string error; !loadWeaponContent(dataPath("weapons.json"), weapons, error))
    engine::log(error);
  for (const StoreSubmenuDef& def : content.submenus)
    rows(submenu(def.name, store, *manager), def, weapons, *manager);
  // Back and Let's go sit in the top rows: on a phone wider than 16:9 the canvas is too short
  // for a row under the cards.
  ui::button("BackBtn", store, {0.f, 0.f}, {50, 90}, {260, 100}, "Back", target, "Back");

  GameObject letsGo =
      ui::button("LetsGoBtn", store, {1.f, 0.f}, {-50, 220}, {260, 100}, "Let's go")->gameObject();
  // Aimed at the UIManager's object, since this opens another menu; the tab buttons aim at the
  // store itself.
  letsGo.requireComponent<engine::Button>().onClick.addPersistentListener(
      {target, "", "OpenMenu", engine::Arg(std::string("LevelSelection"))});
  // Starts inactive; the manager keeps the handle, through which it can be shown later.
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
