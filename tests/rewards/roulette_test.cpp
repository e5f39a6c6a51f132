// The prize wheel as a player meets it in the shop: paid and free spins, what each sector pays
// and stores, the refusals, and a game killed between the payment and the claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/log.h"
#include "core/ui.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "rewards/Ads.h"
#include "rewards/Avances_data.h"
#include "rewards/freecoins.h"
#include "rewards/Ruleta_Controller.h"
#include "rewards/ruleta_data.h"
#include "save/save_support.h"
#include "screens/Botones.h"
#include "support/game_harness.h"
#include "support/killed_child.h"

using save_test::parsed;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

struct Wheel : ::testing::Test {
  std::unique_ptr<GameHarness> h;
  void open(HarnessOptions o = {}) {
    h = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(h->until_game_scene());
    h->seconds(1.0);
    ASSERT_TRUE(h->tap("Botones.RULETABUTTON"));
    h->seconds(1.2);
  }
  void SetUp() override { open(); }
  Ruleta_Controller& rc() { return *Ruleta_Controller::instance; }
  GameController& gc() { return *GameController::instance; }
  // Runs until the spin under way ends; the seconds it took.
  double until_stopped() {
    double t = 0;
    while (rc().work_rulete && t < 10) {
      h->frames(1);
      t += 1.0 / 60;
    }
    return t;
  }
  int stored_coins() { return h->store().get_int("coins").value_or(-1); }
  static int stat_gifts() {
    const GENERAL_INFO& gi = *GENERAL_INFO::instance;
    return gi._Add_life_Skill + gi._Add_magic_Skill + gi.Evasion;
  }
};

TEST_F(Wheel, RefusedSpinsChangeNothing) {
  Avances_data::instance->TUTORIAL_GIRO = true;
  struct Case {
    const char* what;
    int coins;
    bool chest_waits;
  } cases[] = {{"99 coins", 99, false}, {"a chest waits", 500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gc().Coins = c.coins;
    Shop_Controller::instance->RULETAACTIVO = c.chest_waits;
    rc().Number_chosse = 2;
    const int stored = stored_coins();
    const int errors = h->count_played("errorskill");
    rc().Activar_ruelta();
    EXPECT_EQ(h->count_played("errorskill"), errors + 1);
    EXPECT_EQ(gc().Coins, c.coins);
    EXPECT_EQ(stored_coins(), stored);
    EXPECT_FALSE(rc().work_rulete);
    EXPECT_EQ(rc().Number_chosse, 2) << "a refused tap must not retarget the wheel";
    EXPECT_EQ(Shop_Controller::instance->RULETAACTIVO, c.chest_waits);
  }
  Shop_Controller::instance->RULETAACTIVO = false;
}

TEST_F(Wheel, ExactlyTheSpinPriceSpinsToZero) {
  gc().Coins = 100;
  ASSERT_TRUE(h->tap("Ruleta_Controller.Activar_ruelta"));
  EXPECT_EQ(gc().Coins, 0);
  EXPECT_EQ(stored_coins(), 0);
  EXPECT_TRUE(rc().work_rulete);
  // While it turns neither spin can start and the free one is not offered.
  EXPECT_FALSE(h->has_button("Ads.ShowRewardedVideo"));
  const int errors = h->count_played("errorskill");
  rc().Ads_Activar_Ruleta();
  EXPECT_EQ(h->count_played("errorskill"), errors + 1);
  Ads::instance->ShowRewardedVideo();
  EXPECT_FALSE(h->ads().showing()) << "no advert is shown for a spin that would be refused";
  EXPECT_EQ(h->count_played("errorskill"), errors + 2);
  // Closing the shop is refused before anything of the closing happens.
  ASSERT_TRUE(h->tap("Botones.CerrarTienda"));
  h->seconds(1.0);
  EXPECT_TRUE(Botones::instance->Tienda->active_self());
  EXPECT_FALSE(gc().PLAYER->active_self());
  EXPECT_TRUE(Botones::instance->OpenUi);
}

// Many spins: each stops on its drawn sector under the pointer within 4.5 s, ticking on the way,
// and pays that sector's prize, stored before any claim.
TEST_F(Wheel, EachSpinPaysItsSectorAndStoresItAtOnce) {
  Avances_data::instance->TUTORIAL_GIRO = false;
  int seen[8] = {};
  for (int spin = 0; spin < 24; ++spin) {
    SCOPED_TRACE(spin);
    gc().Coins = 1000;
    const int ticks = h->count_played("click");
    const int stats = stat_gifts();
    ASSERT_TRUE(h->tap("Ruleta_Controller.Activar_ruelta"));
    const int k = rc().Number_chosse;
    ++seen[k];
    const double took = until_stopped();
    EXPECT_LT(took, 4.5);
    EXPECT_GT(took, 2.0);
    EXPECT_GE(h->count_played("click"), ticks + 8) << "the pins tick as they pass: a turn at least";
    float off = std::remainder(rc().CENTRO_RULETE->local_rotation() - Ruleta_Controller::sector_turn(k), 360.0f);
    EXPECT_LE(std::fabs(off), 8.0f) << "sector " << k << " under the pointer";
    EXPECT_LT(rc().girando, 60.0f) << "it eased onto the prize";
    auto stored_shop = parsed(h->store(), "shopdata");
    if (k == 1 || k == 3 || k == 7 || k == 5) {
      const auto& table = k == 5 ? rc().FreeCoinPro : rc().FreeCoinBasic;
      EXPECT_NE(std::find(table.begin(), table.end(), rc().random_coin), table.end());
      EXPECT_EQ(gc().Coins, 900 + rc().random_coin);
      EXPECT_EQ(stored_coins(), gc().Coins);
      EXPECT_FALSE(Shop_Controller::instance->RULETAACTIVO);
      h->seconds(1.7);
      EXPECT_FALSE(rc().TextCoins->active_self()) << "the coin banner goes by itself";
      continue;
    }
    EXPECT_EQ(gc().Coins, 900);
    EXPECT_TRUE(Shop_Controller::instance->RULETAACTIVO);
    const int chest = k == 2 ? 1 : 0;
    EXPECT_TRUE(rc().CofreAnim[size_t(chest)]->active_self());
    EXPECT_FALSE(h->has_button("Ads.ShowRewardedVideo"));
    if (k != 2 && rc().Decide == 3) {
      EXPECT_EQ(stat_gifts(), stats + 10) << "a stat gift, raised at once";
      EXPECT_EQ(parsed(h->store(), "generalinfo")["_Add_life_Skill"], GENERAL_INFO::instance->_Add_life_Skill);
    } else {
      const char* key = k == 2 ? (rc().Decide == 2 ? "candado_arma" : rc().Decide == 1 ? "candado_ropa" : "candado_hat")
                               : (rc().Decide == 1 ? "candado_arma" : "candado_ropa");
      EXPECT_TRUE(stored_shop[key][size_t(rc().save_number)].get<bool>()) << key << " " << rc().save_number;
      if (k != 2) {
        EXPECT_LT(rc().save_number, 5);
      }
    }
    ASSERT_TRUE(h->tap("Ruleta_Controller.Reclamo"));
    EXPECT_FALSE(Shop_Controller::instance->RULETAACTIVO);
    h->seconds(0.5);
    EXPECT_FALSE(rc().CofreAnim[size_t(chest)]->active_self());
    EXPECT_TRUE(h->has_button("Ads.ShowRewardedVideo"));
  }
  EXPECT_GT(seen[0] + seen[4] + seen[6], 0);
  EXPECT_GT(seen[1] + seen[3] + seen[7], 0);
}

TEST_F(Wheel, GoldenAndPurpleSequencesAndTheirRandomMode) {
  ruleta_data& rd = *ruleta_data::instance;
  for (int i = 1; i <= 16; ++i) {
    rc().Dorado_Random_Hat();
    EXPECT_EQ(rd.save_gift_hat, std::min(i, 14));
    EXPECT_TRUE(shop_data::instance->candado_hat[size_t(std::min(i, 14))]);
    EXPECT_EQ(rc().real_random, i > 8) << i;
  }
  EXPECT_EQ(parsed(h->store(), "ruleta")["save_gift_hat"], 14);
  // The mission's golden chest keeps to its sequence in random mode; purple is its own.
  rc().Dorado_MIDDLE_arma(5);
  EXPECT_EQ(rd.save_gift_arma, 1);
  for (int i = 0; i < 15; ++i) rc().MORADO_PRO_Ropa(6);
  EXPECT_EQ(rd.save_gift_ropa_morado, 14);
  EXPECT_EQ(rd.save_gift_ropa, 0);
}

// The tutorial's first spin stops on sector 4 and gives a weapon the player does not have; the
// game killed before the claim keeps both the payment and the weapon.
TEST(WheelKill, AGameKilledBeforeTheClaimKeepsThePaymentAndThePrize) {
  save_test::TempDir dir;
  const std::string path = dir.file();
  auto run = testing_support::kill_after_report(1, [&](int out) {
    auto h = save_test::boot(path);
    h->seconds(1.0);
    h->tap("Botones.RULETABUTTON");
    h->seconds(1.2);
    h->tap("Ruleta_Controller.Activar_ruelta");
    for (int i = 0; i < 600 && Ruleta_Controller::instance->work_rulete; ++i) h->frames(1);
    if (Ruleta_Controller::instance->Number_chosse != 4 || !Ruleta_Controller::instance->CofreAnim[0]->active_self())
      testing_support::report(out, 2);
    testing_support::report(out, 1);
    for (;;) h->frames(1);  // the claim never comes
  });
  ASSERT_TRUE(run.killed);
  ASSERT_EQ(run.last, 1) << "the scripted spin stops on sector 4 with its chest";
  auto h = save_test::boot(path);
  EXPECT_EQ(GameController::instance->Coins, 50);
  EXPECT_TRUE(shop_data::instance->candado_arma[1]) << "weapon 1, the first one not owned";
  EXPECT_FALSE(Avances_data::instance->TUTORIAL_GIRO);
}

// The free spin and the skill gift's advert in every mode of the advert service; the reward is
// the one of the placement whose advert finished.
TEST(WheelAds, TheFreeSpinInEveryAdvertMode) {
  struct Case {
    platform::AdMode mode;
    bool spins;
  } cases[] = {{platform::AdMode::Finish, true},
               {platform::AdMode::Interactive, true},
               {platform::AdMode::Skip, false},
               {platform::AdMode::Fail, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform::ad_mode_name(c.mode)));
    GameHarness h(HarnessOptions{":memory:", 1, c.mode});
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1.0);
    ASSERT_TRUE(h.tap("Botones.RULETABUTTON"));
    h.seconds(1.2);
    const int coins = GameController::instance->Coins;
    ASSERT_TRUE(h.tap("Ads.ShowRewardedVideo"));
    Ads::instance->cual = 4;  // a later request's reward must not be what is paid
    h.seconds(5.2);
    // The player's own advert closes with its button once the countdown is over.
    if (c.mode == platform::AdMode::Interactive) {
      EXPECT_TRUE(h.tap("Ads.Close"));
    }
    h.seconds(0.8);
    EXPECT_FALSE(h.ads().showing());
    EXPECT_EQ(Ruleta_Controller::instance->work_rulete || Shop_Controller::instance->RULETAACTIVO ||
                  Ruleta_Controller::instance->random_coin > 0,
              c.spins);
    EXPECT_GE(GameController::instance->Coins, coins) << "a free spin costs nothing";
    EXPECT_FALSE(freecoins::instance->PanelCoins->active_self()) << "the free-coins reward was not watched for";
  }
}

TEST(WheelStart, ShortChestTablesAreReportedAndMadeSafe) {
  std::vector<std::string> errors;
  core::set_log_sink([&](core::LogLevel l, std::string_view m) {
    if (l == core::LogLevel::Error) errors.emplace_back(m);
  });
  {
    GameHarness h;
    // A scene laid out with one chest display missing: the controller's start finds it.
    core::GameObject& o = h.scene().create("ShortWheel");
    auto& rc = o.add_component<Ruleta_Controller>();
    rc.img.resize(6, nullptr);
    rc.CofreAnim.resize(6, nullptr);
    rc.Anim.resize(6, nullptr);
    h.frames(1);
    EXPECT_EQ(rc.CofreAnim.size(), 7u);
    EXPECT_EQ(rc.img.size(), 7u);
  }
  core::set_log_sink({});
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("7 entries"), std::string::npos) << errors[0];
}

}  // namespace
