// The weapon store of the menu scene: shows the cash kept under "TotalCash", sells the items of
// its rows for that cash, and grants weapons for free (the path of finished rewarded videos).
// Cash and owned flags live only in the preferences store; they are read again every frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/menus/purchaseables.h"

namespace game {

class StoreUIManager : public engine::Component {
  COMMANDO_CLASS(StoreUIManager)
 public:
  std::vector<engine::Ref<engine::CanvasGroup>> Submenues;  // known by their objects' names
  engine::GameObject ImageCOin;  // the notice shown when the cash is too low
  engine::Ref<engine::CanvasGroup> CurrentMenuCG;
  std::string currentSubmenu = "GunStore";
  bool canShowMenu = false;  // true while a submenu fades in
  engine::Ref<engine::Text> TotalPlayerCashTxt;
  std::vector<Purchaseables> totalPurchaseables;  // in display order
  engine::GameObject LetsGoBtn;                   // shown after a cash purchase of the shotgun

  void start() override;
  void update() override;

  void OpenSubmenu(const std::string& Name);
  void UpdateUISettings();
  void buyFromLocal(int value, const std::string& nameOfItem);
  void startAgain();
  void UpdateCash();
  void UpdateCash(int value);

  // Grants: own the item without charge; the cash and LetsGoBtn are left alone.
  void mp5();
  void ak47();
  void shotgun();
  void m4rifle();
  void sniperrifle();
  void grenades();
};

}  // namespace game
