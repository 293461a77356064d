/*
 * Runs the weapon store on top of the preferences, where cash and owned flags live; the widgets
 * are refreshed from there. start fills in missing keys first, then opens the gun page, binds the
 * buy buttons and hides owned weapons. From then on update redraws the cash and advances the fade
 * each frame. A buy click goes through buyFromLocal, which checks the balance, marks the item
 * owned and takes the price. The per-item operations mark an item owned without charging for it.
 */
#include "game/menus/store_ui_manager.h"

#include "engine/core/engine.h"
#include "engine/core/trace.h"
#include "engine/platform/prefs_store.h"
#include "game/gamestate/saved_progress.h"
#include "game/menus/menu_fade.h"
#include "game/menus/store_items.h"

namespace game {

namespace {

constexpr int kStartingCash = 15;
constexpr float kFadeSpeed = 5.f;  // opacity per second: a full fade-in takes 0.2 s
constexpr float kNoticeSeconds = 2.f;

// Does nothing when no object is found under the tag.
void hideTagged(const char* tag) {
  if (engine::GameObject o = engine::findWithTag(tag)) o.setActive(false);
}

// Shared by purchases and free grants, so the flag and the hidden object change together.
void own(const StoreItem& item) {
  engine::PrefsStore::setInt(item.flag, 1);
  hideTagged(item.tag);
}

}  // namespace

const engine::ClassInfo& StoreUIManager::staticClassInfo() {
  static const auto info =
      engine::describeClass<StoreUIManager, engine::Component>("StoreUIManager", [](auto& c) {
        c.field("Submenues", &StoreUIManager::Submenues);
        c.field("ImageCOin", &StoreUIManager::ImageCOin);
        c.field("CurrentMenuCG", &StoreUIManager::CurrentMenuCG);
        c.field("currentSubmenu", &StoreUIManager::currentSubmenu);
        c.field("canShowMenu", &StoreUIManager::canShowMenu);
        c.field("TotalPlayerCashTxt", &StoreUIManager::TotalPlayerCashTxt);
        c.field("totalPurchaseables", &StoreUIManager::totalPurchaseables);
        c.field("LetsGoBtn", &StoreUIManager::LetsGoBtn);
        c.op("OpenSubmenu", &StoreUIManager::OpenSubmenu);
        c.op("UpdateUISettings", &StoreUIManager::UpdateUISettings);
        c.op("startAgain", &StoreUIManager::startAgain);
        // UpdateCash is overloaded, so a wrapper picks the form without an argument; the one that
        // changes the balance is not callable by name.
        c.opFn("UpdateCash", engine::ArgKind::None,
               [](StoreUIManager& s, const engine::Arg&) { s.UpdateCash(); });
        c.op("mp5", &StoreUIManager::mp5);
        c.op("ak47", &StoreUIManager::ak47);
        c.op("shotgun", &StoreUIManager::shotgun);
        c.op("m4rifle", &StoreUIManager::m4rifle);
        c.op("sniperrifle", &StoreUIManager::sniperrifle);
        c.op("grenades", &StoreUIManager::grenades);
      });
  return info;
}

void StoreUIManager::start() {
  // Seeds the balance only when the key is missing, so a player who has spent down to 0 does not
  // get the starting cash again.
  if (!engine::PrefsStore::hasKey("TotalCash"))
    engine::PrefsStore::setInt("TotalCash", kStartingCash);
  UpdateCash();
  for (const char* flag :
       {"MP5", "Shotgun", "M4Rifle", "AK47", "SniperRifle", "Grenades", "UnlockAllGuns"})
    if (!engine::PrefsStore::hasKey(flag)) engine::PrefsStore::setInt(flag, 0);
  // The name must match an object in Submenues; without a match every group there is hidden and no
  // fade starts.
  OpenSubmenu("GunStore");
  UpdateUISettings();
  // Grenades and the unlock-all item can be bought again, so their rows stay.
  for (std::size_t i = 0; i < kStoreWeaponsHiddenAtStart; ++i)
    if (engine::PrefsStore::getInt(storeItems()[i].flag) == 1) hideTagged(storeItems()[i].tag);
}

void StoreUIManager::update() {
  // Reads the balance again each frame, so cash added elsewhere, such as a video reward, shows up
  // without a call to the store.
  UpdateCash();
  // Stops calling the fade once it reports the end; OpenSubmenu sets the flag again.
  if (canShowMenu) canShowMenu = fadeMenuIn(CurrentMenuCG, kFadeSpeed);
}

// Only a known name changes currentSubmenu and starts the fade, which update then carries on.
void StoreUIManager::OpenSubmenu(const std::string& Name) {
  if (chooseMenu(Submenues, Name, CurrentMenuCG)) {
    currentSubmenu = Name;
    canShowMenu = true;
  }
}

// Writes each row's texts and binds its button; missing widgets are skipped one by one. Run it
// again after changing a row, because the click handler keeps copies of the price and identifier.
void StoreUIManager::UpdateUISettings() {
  const engine::Ref<StoreUIManager> self(this);
  for (Purchaseables& row : totalPurchaseables) {
    if (engine::Text* t = row.nameTxt.get()) t->text = row.name;
    if (engine::Text* t = row.detaiksTxt.get()) t->text = row.details;
    if (engine::Text* t = row.localPriceTxt.get()) t->text = std::to_string(row.LocalValue);
    engine::Button* b = row.buyLocalBtn.get();
    if (!b) continue;
    // The price and item as they are now; the store may be gone before the button is.
    b->setOnClick([self, value = row.LocalValue, id = row.ProductID] {
      if (StoreUIManager* store = self.get()) store->buyFromLocal(value, id);
    });
  }
}

void StoreUIManager::buyFromLocal(int value, const std::string& nameOfItem) {
  engine::log("Purchasing by " + std::to_string(value));
  // The price may equal the balance: 15 cash buys an item at 15 and leaves 0, while 14 shows the
  // notice and changes nothing stored.
  if (engine::PrefsStore::getInt("TotalCash") < value) {
    if (ImageCOin) ImageCOin.setActive(true);
    // Takes the notice down again after 2 seconds. The method is named by a string, so renaming
    // startAgain means changing it here too.
    invoke("startAgain", kNoticeSeconds);
    engine::log("You dont have enough cash! play game or watch video to earn cash!");
    return;
  }
  if (const StoreItem* item = storeItemById(nameOfItem)) {
    own(*item);
    // Shown only by a purchase; the shotgun() operation grants the weapon without it.
    if (nameOfItem == "shotgun" && LetsGoBtn) LetsGoBtn.setActive(true);
  }
  // An unknown item still costs its price.
  UpdateCash(addSaturated(0, -int64_t{value}, "price"));
}

void StoreUIManager::startAgain() {
  if (ImageCOin) ImageCOin.setActive(false);
}

void StoreUIManager::UpdateCash() {
  if (engine::Text* t = TotalPlayerCashTxt.get())
    t->text = std::to_string(engine::PrefsStore::getInt("TotalCash"));
}

// Adds value to the stored balance, so a purchase passes it negative: 115 with -100 leaves 15. The
// text is redrawn at once from the stored result.
void StoreUIManager::UpdateCash(int value) {
  engine::PrefsStore::setInt(
      "TotalCash", addSaturated(engine::PrefsStore::getInt("TotalCash"), value, "TotalCash"));
  UpdateCash();
}

// Grants the weapon without charge, as the rewarded videos do. The dereference here and in the
// operations below needs the identifier to be in the item table, since storeItemById returns null
// for others.
void StoreUIManager::mp5() {
  own(*storeItemById("mp5"));
}
void StoreUIManager::ak47() {
  own(*storeItemById("ak47"));
}
void StoreUIManager::shotgun() {
  own(*storeItemById("shotgun"));
}
void StoreUIManager::m4rifle() {
  own(*storeItemById("m4rifle"));
}
void StoreUIManager::sniperrifle() {
  own(*storeItemById("sniperrifle"));
}
// Sets the owned flag to 1 rather than counting, so granting again stores the same value.
void StoreUIManager::grenades() {
  own(*storeItemById("grenades"));
}

}  // namespace game
