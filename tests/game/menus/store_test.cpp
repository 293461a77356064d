/*
 * Checks buying in the store, whose lasting state is the cash and one flag per item in PrefsStore.
 * A test usually sets those values, calls enterMenu() so that the store starts from them, and
 * presses a row's button or calls the store directly. It then compares the stored values with the
 * rows, notices and texts on screen. Entering the menu again stands for a later start of the game,
 * which shows what has really been kept.
 */
#include <climits>

#include "game/menus/store_ui_manager.h"
#include "tests/game/menus/menu_fixture.h"

namespace menutest {
namespace {

using game::StoreUIManager;

// These are preference keys, not the identifiers that buyFromLocal takes: grenades are bought as
// "grenades" but recorded under "Grenades".
constexpr const char* kFlags[] = {"MP5",         "Shotgun",  "M4Rifle",      "AK47",
                                  "SniperRifle", "Grenades", "UnlockAllGuns"};

struct Store : MenuFixture {
  StoreUIManager& store() { return *e.findObjectOfType<StoreUIManager>(true); }
  GameObject storeMenu() { return e.find("Canvas/Store"); }
  // Rows are found from the store menu so hidden ones are reachable too.
  GameObject row(const std::string& path) { return storeMenu().findChild(path); }
  bool shown(const std::string& path) { return row(path).activeSelf(); }
  void buy(const std::string& rowPath) {
    row(rowPath).findChild("BuyBtn").requireComponent<Button>().click();
  }
  int cash() { return PrefsStore::getInt("TotalCash"); }
  std::size_t refusals() {
    // The whole message is matched, so its wording here has to stay the same as in the store.
    return e.trace().count(
        "log", {{"text", "You dont have enough cash! play game or watch video to earn cash!"}});
  }
};

TEST_F(Store, FirstStartCreatesCashAndFlagsAndFillsTheRows) {
  enterMenu();
  EXPECT_EQ(cash(), 15);
  for (const char* flag : kFlags) {
    // Tells a flag stored as 0 from one that was never written.
    EXPECT_TRUE(PrefsStore::hasKey(flag)) << flag;
    EXPECT_EQ(PrefsStore::getInt(flag), 0) << flag;
  }
  EXPECT_EQ(text("Canvas/Store/TotalCashTxt"), "15");
  EXPECT_EQ(text("Canvas/Store/GunStore/MP5Card/NameTxt"), "HK MP5");
  EXPECT_EQ(text("Canvas/Store/GunStore/Shotgun/PriceTxt"), "15");
  EXPECT_EQ(store().currentSubmenu, "GunStore");
  EXPECT_EQ(ui().currentMenu, "MainMenu");  // the store starts though its menu is not shown
}

TEST_F(Store, KeptValuesSurviveAStartAndTheCashDisplayFollowsThePrefs) {
  PrefsStore::setInt("TotalCash", 70);
  PrefsStore::setInt("AK47", 1);
  enterMenu();
  EXPECT_EQ(cash(), 70);
  EXPECT_EQ(PrefsStore::getInt("AK47"), 1);
  PrefsStore::setInt("TotalCash", 170);  // as a finished cash video would
  // One frame is enough, because the display reads the stored cash again while the store runs.
  e.runFrame();
  EXPECT_EQ(text("Canvas/Store/TotalCashTxt"), "170");
}

TEST_F(Store, ShotgunForCashAtTheEdgeOfTheCash) {
  struct Case {
    int cash;
    bool bought;
  };
  // Cash equal to the price is enough: 15 buys and leaves 0, while 14 is refused and stays 14.
  for (Case c : {Case{15, true}, Case{14, false}}) {
    SCOPED_TRACE(c.cash);
    PrefsStore::setInt("TotalCash", c.cash);
    // The first pass stores 1 here, which would hide the row at the next start.
    PrefsStore::setInt("Shotgun", 0);
    enterMenu();
    const std::size_t refusedBefore = refusals();
    buy("GunStore/Shotgun");  // priced 15
    // The price is logged before the outcome is known, so a refused purchase leaves this line too.
    EXPECT_EQ(e.trace().count("log", {{"text", "Purchasing by 15"}}), 1u);
    EXPECT_EQ(cash(), c.bought ? 0 : c.cash);
    EXPECT_EQ(PrefsStore::getInt("Shotgun"), c.bought ? 1 : 0);
    EXPECT_EQ(shown("GunStore/Shotgun"), !c.bought);
    EXPECT_EQ(shown("LetsGoBtn"), c.bought);
    EXPECT_EQ(shown("NotEnoughCash"), !c.bought);
    EXPECT_EQ(refusals() - refusedBefore, c.bought ? 0u : 1u);
    // The notice is still up at 1.9 s and gone at 2.1 s, so it lasts about two seconds.
    seconds(1.9);
    EXPECT_EQ(shown("NotEnoughCash"), !c.bought);
    seconds(0.2);
    EXPECT_FALSE(shown("NotEnoughCash"));
    // The trace runs on across passes, and the next one again expects exactly one purchase line.
    e.trace().clear();
  }
}

TEST_F(Store, BoughtWeaponsStayHiddenAtLaterStartsOtherItemsStayOnSale) {
  PrefsStore::setInt("TotalCash", 1000);
  enterMenu();
  buy("GunStore/MP5");
  buy("ItemStore/Grenades");
  buy("ItemStore/UnlockAllGuns");
  EXPECT_FALSE(shown("GunStore/MP5"));
  EXPECT_EQ(PrefsStore::getInt("MP5"), 1);
  EXPECT_EQ(PrefsStore::getInt("Grenades"), 1);
  EXPECT_EQ(PrefsStore::getInt("UnlockAllGuns"), 1);
  EXPECT_EQ(cash(), 1000 - 40 - 20 - 250);

  // A new start hides a row only for an owned weapon. Grenades and the unlock-all item have their
  // flags set too, yet remain on sale.
  enterMenu();
  EXPECT_FALSE(shown("GunStore/MP5"));
  EXPECT_TRUE(shown("GunStore/AK47"));
  EXPECT_TRUE(shown("ItemStore/Grenades"));
  EXPECT_TRUE(shown("ItemStore/UnlockAllGuns"));
  // Owned grenades can be bought again, at full price.
  buy("ItemStore/Grenades");
  EXPECT_EQ(cash(), 1000 - 40 - 20 - 250 - 20);
  // The flag records ownership and is not a count, so a second purchase leaves it at 1.
  EXPECT_EQ(PrefsStore::getInt("Grenades"), 1);
}

TEST_F(Store, GrantsOwnWithoutChargeAndLeaveLetsGoAlone) {
  enterMenu();
  // Called directly, these set the flag and hide the row without touching the cash. LetsGoBtn
  // appears after a paid purchase only.
  store().ak47();
  store().shotgun();
  EXPECT_EQ(PrefsStore::getInt("AK47"), 1);
  EXPECT_EQ(PrefsStore::getInt("Shotgun"), 1);
  EXPECT_FALSE(shown("GunStore/AK47"));
  EXPECT_FALSE(shown("GunStore/Shotgun"));
  EXPECT_FALSE(shown("LetsGoBtn"));
  EXPECT_EQ(cash(), 15);
  enterMenu();
  EXPECT_FALSE(shown("GunStore/AK47"));
}

TEST_F(Store, UnknownItemStillCostsAndOwnsNothing) {
  enterMenu();
  store().buyFromLocal(5, "MP5");  // identifiers compare exactly
  // The price is taken whether or not the identifier is known: 15 - 5 = 10, with no flag set.
  EXPECT_EQ(cash(), 10);
  for (const char* flag : kFlags)
    EXPECT_EQ(PrefsStore::getInt(flag), 0) << flag;
}

TEST_F(Store, RowButtonsKeepThePriceTheyWereBoundWith) {
  enterMenu();
  // The button took its price when the store started, so this later change does not reach it. At
  // 1000 the purchase would be refused, but 15 is charged and the cash ends at 0.
  store().totalPurchaseables[0].LocalValue = 1000;  // the shotgun row
  buy("GunStore/Shotgun");
  EXPECT_EQ(cash(), 0);
  EXPECT_EQ(PrefsStore::getInt("Shotgun"), 1);
}

TEST_F(Store, SubmenusFadeInAndBackReturnsHomeBeforeLeaving) {
  enterMenu();
  ui().OpenMenu("Store");
  seconds(1.0);
  CanvasGroup& items = *row("ItemStore").getComponent<CanvasGroup>();
  CanvasGroup& guns = *row("GunStore").getComponent<CanvasGroup>();
  store().OpenSubmenu("ItemStore");
  EXPECT_EQ(guns.alpha, 0.f);
  EXPECT_FALSE(guns.interactable);
  // Eleven frames fall just short of the 0.2 s fade, which is shorter than the 0.5 s of the main
  // menus.
  frames(11);
  EXPECT_LT(items.alpha, 1.f);
  // About 0.2 s; the summed steps may land a hair below 1 and need one more frame.
  int more = 0;
  while (items.alpha < 1.f && more < 5) {
    EXPECT_FALSE(items.interactable);
    e.runFrame();
    ++more;
  }
  EXPECT_LE(more, 2);
  EXPECT_FALSE(items.interactable);
  e.runFrame();
  EXPECT_TRUE(items.interactable);

  // As with menus, a name in the wrong case hides the shown submenu and leaves currentSubmenu
  // unchanged.
  store().OpenSubmenu("itemstore");
  EXPECT_EQ(store().currentSubmenu, "ItemStore");
  EXPECT_EQ(items.alpha, 0.f);

  // ItemStore is still the current submenu, so the first Back goes to GunStore inside the store.
  // Only from there does Back leave for the main menu.
  ui().Back();
  EXPECT_EQ(store().currentSubmenu, "GunStore");
  EXPECT_EQ(ui().currentMenu, "Store");
  ui().Back();
  EXPECT_EQ(ui().currentMenu, "MainMenu");
}

// Cash is the player's own data; a sum past the int range holds at its end instead of wrapping.
TEST_F(Store, CashHoldsAtTheEndsOfTheIntRange) {
  struct Case {
    int cash, price, want;
  };
  // Cash is at least the price in every case, so no purchase is refused. The second gives -1, not
  // 0, because INT_MIN has no positive counterpart: the negated price is held at INT_MAX, and
  // INT_MIN + INT_MAX is -1.
  for (const Case c : {Case{INT_MAX, -5, INT_MAX}, Case{INT_MIN, INT_MIN, -1},
                       Case{INT_MAX - 1, INT_MIN, INT_MAX}}) {
    SCOPED_TRACE(testing::Message() << "cash " << c.cash << " price " << c.price);
    PrefsStore::setInt("TotalCash", c.cash);
    enterMenu();
    store().buyFromLocal(c.price, "grenades");
    EXPECT_EQ(cash(), c.want);
  }
}

// The lock overlays count down from a stored number that may be anything.
TEST_F(Store, LockOverlayCountFromTheBottomOfTheIntRange) {
  PrefsStore::setInt("unLockLevels", INT_MIN);
  enterMenu();
  // Counting down from INT_MIN would overflow a signed int, which is undefined in C++. The start
  // must get through with the stored number unchanged.
  EXPECT_EQ(ui().unlockLevels, INT_MIN);
}

}  // namespace
}  // namespace menutest
