// The skill gift at the start of a level marked for it, and the mission chests.
#include <gtest/gtest.h>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/scheduler.h"
#include "enemies/Intanciate_grid.h"
#include "equipment/shop_data.h"
#include "rewards/Avances_data.h"
#include "rewards/Ruleta_Controller.h"
#include "screens/Botones.h"
#include "skills/skills_variables.h"
#include "support/game_harness.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

// Indexes both GetGifSkill and start_battle, so it must be a level whose gift flag is set in a new
// game and must stay below Avances_data::kLevels.
constexpr int kGiftLevel = 5;

// The level's spawn chains: each one keeps one delayed call of the grid pending.
int spawn_chains(GameHarness& h) {
  int n = 0;
  // Cancelled calls can still be in the list, so they are skipped; the owner check leaves out a
  // call of the same name from another object.
  for (auto& c : h.engine().scheduler().delayed_calls())
    n += !c.cancelled && c.name == "Intance_in_grid" && c.owner == Intanciate_grid::instance;
  return n;
}

// The harness is null until start() runs, and the accessors go through the static instances, so a
// test calls start() before anything else. Calling it again replaces the game with a new one,
// which keeps the looped cases apart.
struct Gift : ::testing::Test {
  std::unique_ptr<GameHarness> h;
  void start(platform::AdMode mode = platform::AdMode::Finish) {
    h = std::make_unique<GameHarness>(HarnessOptions{":memory:", 1, mode});
    ASSERT_TRUE(Avances_data::kLevels > kGiftLevel);
    h->start_battle(kGiftLevel);
  }
  GameController& gc() { return *GameController::instance; }
  Ruleta_Controller& rc() { return *Ruleta_Controller::instance; }
  // Asks for the state in the hierarchy, so a gift whose parent is switched off counts as not
  // shown.
  bool gift_shown() { return gc().GiftSkill->active_in_hierarchy(); }
};

TEST_F(Gift, OfferedOnceAndTheLevelWaitsForIt) {
  start();
  EXPECT_FALSE(Avances_data::instance->GetGifSkill[kGiftLevel]) << "offered: cleared and stored at once";
  h->seconds(0.6);
  ASSERT_TRUE(gift_shown());
  EXPECT_TRUE(gc().skill_true);
  EXPECT_EQ(spawn_chains(*h), 0) << "no soldier before the gift is taken or declined";
  // The skill is drawn at random, so the wanted line is built from the draw: with random_skill 1
  // it is "Increase your magic + 10", and anything but 0 or 1 reads as evasion.
  const std::string& line = skills_variables::instance->texto_cofre_skill->text;
  EXPECT_EQ(line, std::string("Increase your ") + (rc().random_skill == 0 ? "life" : rc().random_skill == 1 ? "magic" : "evasion") +
                      " + 10");
}

// Both ways out start the level once, however they are pressed.
TEST_F(Gift, TheLevelStartsOnceWhicheverWayOutActs) {
  for (bool advert : {true, false}) {
    SCOPED_TRACE(advert ? "advert" : "no thanks");
    start();
    h->seconds(0.6);
    ASSERT_TRUE(gift_shown());
    if (advert) {
      ASSERT_TRUE(h->tap("Ads.ShowRewardedCofre"));
      // Stops as soon as the advert closes; the limit of 600 frames, ten seconds at 60 a second,
      // keeps a stuck advert from hanging the test.
      for (int i = 0; i < 600 && h->ads().showing(); ++i) h->frames(1);
      // The advert's reward opens the chest; its closing is under way.
      EXPECT_FALSE(h->has_button("Ruleta_Controller.DesactivarGift"));
      EXPECT_FALSE(h->has_button("Ads.ShowRewardedCofre"));
      // Called directly because the button has already gone and a tap could not reach it. A second
      // start of the level would show below as two spawn chains.
      rc().DesactivarGift();  // as a second tap would
    } else {
      ASSERT_TRUE(h->tap("Ruleta_Controller.DesactivarGift"));
      EXPECT_FALSE(h->has_button("Ads.ShowRewardedCofre"));
      rc().WacthAdRandomSkill();  // a late advert reward finds the gift gone
      rc().DesactivarGift();
    }
    h->seconds(1.0);
    EXPECT_FALSE(gift_shown());
    EXPECT_FALSE(gc().skill_true);
    EXPECT_EQ(spawn_chains(*h), 1);
  }
}

TEST_F(Gift, LeavingTheBattleTakesTheGiftAway) {
  struct Case {
    const char* what;
    double before_quit;
  } cases[] = {{"gift up", 0.8}, {"gift about to show", 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    h->seconds(c.before_quit);
    Botones::instance->PausedGame();
    ASSERT_TRUE(h->tap("Botones.OptionsEndPause"));
    h->seconds(2.0);
    EXPECT_FALSE(gift_shown());
    EXPECT_FALSE(gc().skill_true);
    EXPECT_EQ(spawn_chains(*h), 0);
    EXPECT_FALSE(gc().GAMESTART);
    // Separates the two cases: 0.8 checks the title's button, 0.2 does not.
    if (c.before_quit > 0.5) {
      EXPECT_TRUE(h->has_button("Botones.ITEMBUTTONS")) << "the title, with no gift over it";
    }
  }
}

TEST_F(Gift, TheAdvertInEveryMode) {
  struct Case {
    platform::AdMode mode;
    bool granted;
  } cases[] = {{platform::AdMode::Finish, true}, {platform::AdMode::Skip, false}, {platform::AdMode::Fail, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform::ad_mode_name(c.mode)));
    start(c.mode);
    h->seconds(0.6);
    const int recive = h->count_played("recive_gift");
    const GENERAL_INFO& gi = *GENERAL_INFO::instance;
    // The gift raises one of three stats at random, so their sum is compared: it grows by 10
    // whichever was drawn.
    const int stats = gi._Add_life_Skill + gi._Add_magic_Skill + gi.Evasion;
    ASSERT_TRUE(h->tap("Ads.ShowRewardedCofre"));
    for (int i = 0; i < 600 && h->ads().showing(); ++i) h->frames(1);
    h->seconds(0.6);
    EXPECT_EQ(h->count_played("recive_gift"), recive + (c.granted ? 1 : 0));
    EXPECT_EQ(gi._Add_life_Skill + gi._Add_magic_Skill + gi.Evasion, stats + (c.granted ? 10 : 0));
    // An advert skipped or failed leaves the gift up and the level waiting, hence no spawn chain
    // until the player declines or a later advert pays.
    EXPECT_EQ(gift_shown(), !c.granted);
    EXPECT_EQ(h->has_button("Ruleta_Controller.DesactivarGift"), !c.granted) << "declining stays open";
    EXPECT_EQ(spawn_chains(*h), c.granted ? 1 : 0);
  }
}

TEST(MissionChests, TiersGiveTheirPrizesAndCloseAfterTheClaim) {
  GameHarness h;
  ASSERT_TRUE(h.until_game_scene());
  h.seconds(1.0);
  Ruleta_Controller& rc = *Ruleta_Controller::instance;
  bool hat = false;
  // Forty draws give each outcome room to turn up; hat stays true once a draw has set Decide to 2.
  // The limit on save_number is not checked when Decide is 3.
  for (int i = 0; i < 40; ++i) {
    rc.SET_GIF_MISION_BASIC();
    hat = hat || rc.Decide == 2;
    if (rc.Decide != 3) {
      EXPECT_LT(rc.save_number, 5);
    }
  }
  EXPECT_TRUE(hat) << "a basic mission chest can give a hat";
  ASSERT_TRUE(rc.CofreAnim[4]->active_self());
  // One claim is enough to close the chest, however many times it was filled above.
  ASSERT_TRUE(h.tap("Ruleta_Controller.MISION_BASIC_Reclamo"));
  EXPECT_FALSE(h.has_button("Ruleta_Controller.MISION_BASIC_Reclamo")) << "claimed once";
  h.seconds(0.5);
  EXPECT_FALSE(rc.CofreAnim[4]->active_self());
  rc.SET_GIF_MISION_PRO();
  // The forty basic chests before it must not change what the first pro chest gives.
  EXPECT_EQ(rc.save_number, 1);
  ASSERT_TRUE(h.tap("Ruleta_Controller.MISION_PRO_RECLAMO"));
  h.seconds(0.5);
  EXPECT_FALSE(rc.CofreAnim[6]->active_self());
}

}  // namespace
