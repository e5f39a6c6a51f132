// The equipment shop as a player reaches it: the lists, the item panel, buying, equipping, and
// what a restart brings back.
#include <gtest/gtest.h>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/ui.h"
#include "equipment/Change_Items.h"
#include "equipment/Select_Item.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "hero/New_Player_Controller.h"
#include "save/save_support.h"

using namespace save_test;

namespace {

// Plays the equipment shop through its buttons and checks coins, ownership, worn items, statistics
// and the save file together. Entries are tapped by a button name with the item number added, so
// the hat prefix and "5" give hat 5, and kBuy then acts on the selected entry. Each game runs on a
// save file in a temporary folder, which lets a test restart on the same data or seed the file
// before the first start.
const std::string kHat = "Shop_hat_info.ClickItemHat:";
const std::string kSuit = "Shop_items_info.ClickItemRopa:";
const std::string kWeapon = "shop_arma_info.ClickItemArma:";
const std::string kBuy = "Select_Item.Comprar_And_Equipar";

// Looked up on each call, because restart() builds a new game and a kept reference would point
// into the old one.
Shop_Controller& shop() { return *Shop_Controller::instance; }
shop_data& owned() { return *shop_data::instance; }
GENERAL_INFO& stats() { return *GENERAL_INFO::instance; }
int& coins() { return GameController::instance->Coins; }

// The folder is declared before the game, so it exists when boot() needs its path and is removed
// only after the game has closed.
struct Shop : ::testing::Test {
  TempDir dir;
  std::unique_ptr<GameHarness> h = boot(dir.file());

  void open() {
    ASSERT_TRUE(h->tap("Botones.ITEMBUTTONS"));
    h->seconds(1.2);
  }
  void tap(const std::string& name) {
    ASSERT_TRUE(h->tap(name)) << name;
    h->frames(2);
  }
  // Taps the entry, then buy.
  void buy(const std::string& entry) {
    tap(entry);
    tap(kBuy);
  }
  void restart() {
    // The old game is torn down before the new one starts, so two games never have the same save
    // file open.
    h.reset();
    h = boot(dir.file());
  }
};

TEST_F(Shop, BuyingWithExactlyThePriceAndOneCoinShort) {
  open();
  const int price = shop().sshat[5].precio, life = shop().sshat[5].life_hat_info;
  // One coin short must change nothing but the error sound and the notice. The same item is then
  // bought with exactly its price, which leaves 0.
  coins() = price - 1;
  int errors = h->count_played("errorskill");
  buy(kHat + "5");
  EXPECT_EQ(coins(), price - 1);
  EXPECT_EQ(h->count_played("errorskill"), errors + 1);
  h->seconds(0.3);
  EXPECT_NEAR(core::ui_alpha(shop().not_enought->game_object()), 1.0f, 1e-3) << "the notice flashes";
  EXPECT_FALSE(owned().candado_hat[5]);
  h->seconds(1.5);
  EXPECT_NEAR(core::ui_alpha(shop().not_enought->game_object()), 0.0f, 1e-3);

  coins() = price;
  // The entry is still selected after the refusal, so buying needs no second tap on the hat.
  tap(kBuy);
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(owned().candado_hat[5]);
  EXPECT_EQ(owned().Tengo_puesto_Hat, 5);
  // The starting life is 100, and the hat's own life is added on top.
  EXPECT_EQ(stats().real_life, 100 + life);
  EXPECT_EQ(shop()._b_life->text, std::to_string(100 + life));
  EXPECT_TRUE(Change_Items::instance->r_casco[5]->active_self()) << "the hero wears it";
  EXPECT_FALSE(Change_Items::instance->r_casco[0]->active_self());
  EXPECT_FALSE(shop().bloqueado_hat[5]->active_self()) << "the padlock goes with the purchase";
  EXPECT_TRUE(shop().puesto_hat[5]->active_self()) << "the worn mark moves";
  EXPECT_FALSE(shop().puesto_hat[0]->active_self());
  // The purchase has to be in the store already, without waiting for a restart.
  EXPECT_TRUE(parsed(h->store(), "shopdata")["candado_hat"][5].get<bool>());
  EXPECT_EQ(h->store().get_int("coins"), 0);
}

TEST_F(Shop, ASecondTapOnBuyChargesNothing) {
  open();
  const int price = shop().sshat[3].precio;
  // Coins for two purchases are given, so a second charge would go through and show as 0 left.
  coins() = 2 * price;
  buy(kHat + "3");
  EXPECT_EQ(coins(), price);
  EXPECT_FALSE(h->has_button(kBuy)) << "untouchable once it succeeded";
  EXPECT_TRUE(shop().Ya_lo_tengo->active_in_hierarchy());
  // Selecting it again shows it owned, with nothing to buy, however the purchase is reached.
  tap(kHat + "3");
  EXPECT_FALSE(h->has_button(kBuy));
  // The button can no longer be tapped, so the method is called directly to check that it refuses
  // an owned item by itself.
  shop().select_item->Comprar_And_Equipar();
  EXPECT_EQ(coins(), price);
}

TEST_F(Shop, ALockedItemLookedAtBeforeIsNotBoughtWithAnotherKind) {
  open();
  tap("Botones.ShopArma");
  // Weapon 7 is selected but not bought. Buying a hat afterwards must act on the hat alone and
  // leave this selection locked.
  tap(kWeapon + "7");  // looked at, left locked
  tap("Select_Item.Desactivate_screen_me");
  tap("Botones.ShopRopa");
  const int price = shop().sshat[1].precio;
  // The coins cover the hat alone, and the 0 checked at the end shows that its price was taken
  // once.
  coins() = price;
  buy(kHat + "1");
  EXPECT_TRUE(owned().candado_hat[1]);
  EXPECT_FALSE(owned().candado_arma[7]);
  EXPECT_EQ(owned().Tengo_puesto_Arma, 0);
  EXPECT_EQ(coins(), 0);
}

TEST_F(Shop, APreviewShowsTheStatisticsWithTheItemAndItsDifferenceFromWhatIsWorn) {
  open();
  const ShopScriptable_HAT& hat = shop().sshat[6];
  tap(kHat + "6");
  Select_Item& si = *shop().select_item;
  EXPECT_EQ(si.Life->text, "+ " + std::to_string(hat.life_hat_info));
  EXPECT_EQ(si.Precio->text, std::to_string(hat.precio));
  // The difference equals the hat's full life because the hat worn so far, number 0, adds none.
  EXPECT_EQ(si.diferencia_life->text, "\xe2\x96\xb2 " + std::to_string(hat.life_hat_info));
  EXPECT_EQ(si.txt_name_traje->text, "Pirate Hat");
  EXPECT_FALSE(si.txt_description_traje->text.empty());
  // The shop's total already includes the previewed hat, while real_life stays at 100 until
  // something is worn.
  EXPECT_EQ(shop()._b_life->text, std::to_string(100 + hat.life_hat_info));
  EXPECT_EQ(stats().real_life, 100) << "a preview changes nothing worn";
  EXPECT_TRUE(Change_Items::instance->t_casco[6]->active_self()) << "the figure tries it on";
  EXPECT_TRUE(Change_Items::instance->r_casco[0]->active_self());

  // Reopened, the figure wears what is worn again, and a preview of a suit counts that hat.
  tap("Botones.CerrarTienda");
  h->seconds(1.0);
  open();
  EXPECT_TRUE(Change_Items::instance->t_casco[0]->active_self());
  tap("Botones.ShopTraje");
  const ShopScriptable& suit = shop().ssropa[4];
  tap(kSuit + "4");
  // The total is 100 plus the suit alone. Had the hat tried on earlier still counted, its life
  // would be in the sum as well.
  EXPECT_EQ(shop()._b_life->text, std::to_string(100 + suit.life_info));
}

TEST_F(Shop, WhatIsBoughtAndEquippedComesBackAfterARestart) {
  open();
  coins() = 100000;
  tap("Botones.ShopTraje");
  buy(kSuit + "6");
  tap("Botones.ShopArma");
  buy(kWeapon + "8");
  tap("Botones.ShopRopa");
  buy(kHat + "4");
  // Hat 2 is bought last and so replaces hat 4 until the tap below puts 4 back on. The restart
  // must bring back both as owned but 4 as worn.
  buy(kHat + "2");
  tap(kHat + "4");  // owned: worn at once
  tap("Botones.CerrarTienda");
  h->seconds(1.0);
  // Copied as plain numbers, since the objects they come from do not survive the restart.
  const int life = stats().real_life, magic = stats().real_magia, left = coins();
  EXPECT_EQ(life, 100 + shop().sshat[4].life_hat_info + shop().ssropa[6].life_info + shop().ssarma[8].life_arma_info);

  restart();
  EXPECT_EQ(coins(), left);
  EXPECT_EQ(stats().real_life, life);
  EXPECT_EQ(stats().real_magia, magic);
  EXPECT_EQ(stats()._life_hat, shop().sshat[4].life_hat_info);
  EXPECT_EQ(owned().Tengo_puesto_Hat, 4);
  EXPECT_EQ(owned().Tengo_puesto_Ropa, 6);
  EXPECT_EQ(owned().Tengo_puesto_Arma, 8);
  Change_Items& ci = *Change_Items::instance;
  EXPECT_TRUE(ci.r_casco[4]->active_self()) << "the title's hero wears them";
  EXPECT_TRUE(ci.r_cuerpo[6]->active_self());
  EXPECT_TRUE(ci.r_arma[8]->active_self());
  EXPECT_FALSE(ci.r_casco[0]->active_self());
  EXPECT_EQ(ci.base_arma, 8);
  for (int n : {2, 4}) EXPECT_FALSE(shop().bloqueado_hat[size_t(n)]->active_self()) << n;
  // Hat 5 was never bought and shows that the restart did not simply open every lock.
  EXPECT_TRUE(shop().bloqueado_hat[5]->active_self());
  open();
  EXPECT_TRUE(ci.t_casco[4]->active_self());
  EXPECT_EQ(shop()._b_life->text, std::to_string(life));
  EXPECT_TRUE(shop().puesto_hat[4]->active_self());
}

// Winning an item opens it in the shop but leaves the worn hat at 0, unlike a purchase, which also
// equips.
TEST_F(Shop, ARouletteUnlockHidesTheLockWithoutEquipping) {
  shop().DesbloquearRuletaHat(9);
  EXPECT_TRUE(owned().candado_hat[9]);
  EXPECT_FALSE(shop().bloqueado_hat[9]->active_self());
  EXPECT_EQ(owned().Tengo_puesto_Hat, 0);
}

// The weapon's shots per firing, in a battle, and its own projectile.
TEST(ShopWeapon, AnOwnedWeaponPickedInTheListFiresItsShotsInTheNextBattle) {
  TempDir dir;
  // Weapons 0 and 9 are marked as owned in the save, so 9 can be picked without buying it.
  std::vector<bool> weapons(16, false);
  weapons[0] = weapons[9] = true;
  seed(dir.file(), [&](platform::SqliteStore& s) {
    s.set_int("first", 1);
    nlohmann::json j = {{"candado_arma", weapons}};
    s.set_string("shopdata", j.dump());
  });
  auto h = boot(dir.file());
  ASSERT_TRUE(h->tap("Botones.ITEMBUTTONS"));
  h->seconds(1.2);
  ASSERT_TRUE(h->tap("Botones.ShopArma"));
  ASSERT_TRUE(h->tap(kWeapon + "9"));
  const int shots = Shop_Controller::instance->ssarma[9].count_shoots;
  // More than one shot is needed here, or a weapon that failed to change the count could pass
  // unnoticed.
  ASSERT_GT(shots, 1);
  // Left by the shop's own close, not the panel's.
  ASSERT_TRUE(h->tap("Botones.CerrarTienda"));
  h->seconds(1.0);
  h->start_battle(1);
  h->seconds(1.0);
  // A press, a drag in two steps and a release aim and fire once, and that one firing must count
  // all the weapon's shots.
  h->press({700, 420});
  h->move({760, 440});
  h->move({820, 460});
  h->release();
  h->seconds(0.4);
  EXPECT_EQ(GameController::instance->shoots_x_play, shots);
  EXPECT_EQ(New_Player_Controller::instance->countingshots, shots);
  auto flying = h->scene().find_with_tag("shoot_player");
  ASSERT_FALSE(flying.empty());
  // The projectile's name carries the weapon number, so the shots must come from weapon 9 and not
  // from the default one.
  for (auto* o : flying) EXPECT_EQ(o->name(), "HeroShot.9");
}

TEST(ShopTampered, AnItemNumberOutsideTheCatalogueWearsItemZero) {
  TempDir dir;
  seed(dir.file(), [](platform::SqliteStore& s) {
    s.set_int("first", 1);
    // The three values cover a number far too high, a negative one and 16, which is one past the
    // last index of a list of 16.
    s.set_string("shopdata", R"({"Tengo_puesto_Hat":99,"Tengo_puesto_Arma":-4,"Tengo_puesto_Ropa":16})");
  });
  // The log is captured before the start because the values are checked while the save is loaded.
  LogLines log;
  auto h = boot(dir.file());
  EXPECT_TRUE(log.any("Tengo_puesto_Hat"));
  EXPECT_EQ(shop_data::instance->Tengo_puesto_Hat, 0);
  EXPECT_EQ(shop_data::instance->Tengo_puesto_Arma, 0);
  EXPECT_EQ(shop_data::instance->Tengo_puesto_Ropa, 0);
  Change_Items& ci = *Change_Items::instance;
  EXPECT_TRUE(ci.r_casco[0]->active_self());
  EXPECT_EQ(ci.base_arma, 0);
  ASSERT_TRUE(h->tap("Botones.ITEMBUTTONS"));
  h->seconds(1.2);
  EXPECT_TRUE(Shop_Controller::instance->puesto_hat[0]->active_self());
  // Item 0 of each kind adds no life, so falling back to it leaves the plain 100.
  EXPECT_EQ(GENERAL_INFO::instance->real_life, 100);
}

}  // namespace
