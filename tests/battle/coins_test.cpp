/*
 * Exercises the coin pool of a running battle, from the drop through the flight to the payout. A
 * drop activates pool entries and advances a counter, while a collection lowers the counter
 * without saying which coin was taken, so counter and coins in flight can disagree. The tests pin
 * down how entries are reused then, the limits of the counter, and the two ways a coin ends:
 * touching the hero or timing out. Each test gets its own battle from the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/Coins_Movement.h"
#include "battle/GENERATOR_COINS.h"
#include "battle/GameController.h"
#include "enemies/Intanciate_grid.h"
#include "hero/New_Player_Controller.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

struct Coins : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  GENERATOR_COINS* gen = nullptr;
  core::GameObject* body_zone = nullptr;

  // The instance pointers are read only after start_battle has run. A failed ASSERT here makes
  // GoogleTest skip the test body, so the tests use gen and body_zone unchecked.
  void SetUp() override {
    h.start_battle(3);
    gc = GameController::instance;
    gen = GENERATOR_COINS::instance;
    body_zone = h.scene().find("BodyZone");
    ASSERT_NE(gen, nullptr);
    ASSERT_NE(body_zone, nullptr);
    Intanciate_grid::instance->cancel_invokes();  // no soldiers to get in the way
    gc->GAMESTART = false;
  }
  core::GameObject& point(core::Vec2 p) {
    core::GameObject& o = h.scene().create("DropPoint");
    o.set_position(p);
    return o;
  }
  core::GameObject& coin(int i) { return *gen->Coins[size_t(i)]; }
  int sounds(const std::string& clip) {
    int n = 0;
    for (auto& r : h.engine().audio().recorded()) n += r.name == clip;
    return n;
  }
};

TEST_F(Coins, DropsHandOutEntriesAfterTheCounterAndReuseOnesStillFlying) {
  core::GameObject& a = point({300, -380});
  gen->GenerarCoins(&a, 3);
  EXPECT_EQ(gen->Coins_number, 3);
  EXPECT_FALSE(coin(0).active_self());  // entry 0 is never handed out
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(coin(i).active_self()) << i;
  EXPECT_FALSE(coin(4).active_self());
  h.seconds(0.2);

  // The counter falls from 3 to 2, so the next drop takes entry 3 even though that coin is still
  // active.
  gen->ActualizarValores();  // one collected, whichever it was
  core::GameObject& b = point({600, -300});
  gen->GenerarCoins(&b, 1);
  EXPECT_EQ(gen->Coins_number, 3);
  EXPECT_EQ(coin(3).position(), b.position());  // moved while it was still in flight
  EXPECT_FALSE(coin(4).active_self());
  h.frames(2);
  EXPECT_GT(coin(3).position().y, b.position().y);  // and launched afresh: it jumps
}

TEST_F(Coins, TheCounterStaysWithinZeroAndThirty) {
  struct Case {
    int from, to;
  };
  // From 45 one less would be 44, still above the limit, so the result is 30.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{7, 6}, Case{30, 29}, Case{45, 30}}) {
    gen->Coins_number = c.from;
    gen->ActualizarValores();
    EXPECT_EQ(gen->Coins_number, c.to) << "from " << c.from;
  }
  // More collections than coins out leave it at 0, and the next drop takes entry 1.
  gen->Coins_number = 0;
  gen->GenerarCoins(&point({300, -380}), 1);
  gen->ActualizarValores();
  gen->ActualizarValores();
  EXPECT_EQ(gen->Coins_number, 0);
  // The coin is still out although the counter is already 0, so its time-out must not push the
  // counter below zero.
  h.seconds(2);  // the coin's own time-out
  EXPECT_EQ(gen->Coins_number, 0);
  gen->GenerarCoins(&point({300, -380}), 1);
  EXPECT_EQ(gen->Coins_number, 1);
}

TEST_F(Coins, DropsNeverReadPastThePool) {
  // This copy keeps the removed entries reachable, so the test can check that they stayed inactive
  // after the pool shrinks.
  std::vector<core::GameObject*> all = gen->Coins;
  ASSERT_GT(all.size(), 6u);
  gen->Coins.resize(4);  // a small pool: entries 1..3 can be out
  core::GameObject& a = point({300, -380});
  gen->GenerarCoins(&a, 5);
  EXPECT_LT(gen->Coins_number, 4);
  EXPECT_EQ(gen->Coins_number, 2);  // 1, 2, 3, then round again to 1 and 2
  for (size_t i = 4; i < all.size(); ++i) EXPECT_FALSE(all[i]->active_self()) << "entry " << i;
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(coin(i).active_self());
}

TEST_F(Coins, ACoinTouchingTheHeroIsWorthTwoAndNothingMore) {
  int before = gc->Coins;
  gen->GenerarCoins(body_zone, 1);
  core::GameObject& c = coin(1);
  // Thirty frames are half a second, well short of the time-out, so a coin that vanishes here was
  // taken by touch.
  for (int f = 0; f < 30 && c.active_self(); ++f) h.frames(1);
  ASSERT_FALSE(c.active_self()) << "the coin never touched the body zone";
  EXPECT_EQ(gc->Coins, before + 2);
  EXPECT_EQ(gc->Coins_init->text, std::to_string(before + 2));
  EXPECT_EQ(sounds("coin_point"), 1);
  EXPECT_EQ(gen->Coins_number, 0);
  EXPECT_EQ(c.position(), gen->game_object().position());  // parked at the generator
  h.seconds(2);  // past the time-out
  EXPECT_EQ(gc->Coins, before + 2);
  EXPECT_EQ(gen->Coins_number, 0);
  EXPECT_EQ(c.position(), gen->game_object().position());
}

TEST_F(Coins, AnUncaughtCoinFliesToTheHeroAndTimesOutWorthOne) {
  New_Player_Controller::instance->_body->set_enabled(false);  // nothing to touch
  int before = gc->Coins;
  gen->GenerarCoins(&point({400, -380}), 1);
  core::GameObject& c = coin(1);
  core::Vec2 hero = New_Player_Controller::instance->game_object().position();
  h.seconds(0.5);
  // The reference distance is taken half a second in; a second later less than 30% of it may
  // remain, for example under 150 from 500.
  float at_start = (c.position() - hero).length();
  h.seconds(1.0);
  ASSERT_TRUE(c.active_self());
  EXPECT_LT((c.position() - hero).length(), at_start * 0.3f);
  EXPECT_EQ(gc->Coins, before);
  // The coin was still active at 1.5 s, so the time-out falls between 1.5 and 1.65 s.
  h.seconds(0.15);  // 1.65 s after the drop
  EXPECT_FALSE(c.active_self());
  EXPECT_EQ(gc->Coins, before + 1);
  EXPECT_EQ(gen->Coins_number, 0);
  EXPECT_EQ(sounds("coin_point"), 0);
  EXPECT_EQ(c.position(), gen->game_object().position());
}

}  // namespace
