// Buttons that start a level, end a battle or pay act once: a second quick tap a frame later, on
// the same button or on another one of a screen that is already sliding away, does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/GameController.h"
#include "core/engine.h"
#include "hero/New_Player_Controller.h"
#include "rewards/Avances_data.h"
#include "screens/Botones.h"
#include "screens/Continue_Pantalla.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

constexpr int kLevel = 3;

// Pending delayed calls of that name: the spawn grid keeps one "Intance_in_grid" per chain.
int pending(GameHarness& h, const std::string& name) {
  int n = 0;
  for (auto& c : h.engine().scheduler().delayed_calls())
    if (!c.cancelled && !c.owner_token.expired() && !c.owner_token.lock()->destroyed && c.name == name) ++n;
  return n;
}

bool title_is_up(GameHarness& h) {
  for (const char* b : {"LevelController.Button_ChooseLevels", "Botones.ITEMBUTTONS", "Botones.SKILLBUTTONS"})
    if (!h.has_button(b)) return false;
  return !GameController::instance->GAMESTART;
}

// The screens the buttons sit on, reached as a player reaches them.
void popup(GameHarness& h) {
  ASSERT_TRUE(h.until_game_scene());
  h.seconds(1.0);
  ASSERT_TRUE(h.tap("LevelController.Button_ChooseLevels"));
  h.seconds(0.6);
  ASSERT_TRUE(h.tap("LevelController.ActivateLevelElegidoScreen:1"));
  h.seconds(0.4);
}

void victory(GameHarness& h) {
  h.start_battle(kLevel);
  GameController& gc = *GameController::instance;
  gc.PointsForNextLevel[kLevel] = 1;
  gc.ActivateBoss[kLevel] = gc.ActivateMiniBoss[kLevel] = false;
  gc.Victory[kLevel] = true;
  gc.coin_ads[kLevel] = gc.coin_ads[kLevel + 1] = 25;
  Avances_data::instance->GETRATEGAME[kLevel] = false;
  gc.ActualizarKills(1, false);
  h.seconds(6.0);  // the whole sequence: every button of the panel is in
}

void battle(GameHarness& h) {
  h.start_battle(kLevel);
  h.seconds(1.0);
}

void paused(GameHarness& h) {
  battle(h);
  ASSERT_TRUE(h.tap("Botones.PausedGame"));
}

void dead(GameHarness& h) {
  battle(h);
  GameController::instance->Coins = 2 * GameController::instance->Cost_Revive[kLevel];
  New_Player_Controller::instance->InitializeSkills(10, 0, 100, 0);
  New_Player_Controller::instance->DañoPlayer(20, false);
  h.seconds(4.0);  // give up is in from 3.6 s
}

struct Case {
  const char* what;
  void (*reach)(GameHarness&);
  const char* first;   // the button tapped
  const char* second;  // the button under the second tap, a frame later
  std::function<void(GameHarness&, int coins)> check;  // right after, and again a while later
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// One level begun: one spawn chain, on the level the button named.
void one_level(GameHarness& h, int level) {
  GameController& gc = *GameController::instance;
  EXPECT_TRUE(gc.GAMESTART);
  EXPECT_EQ(gc.level_actual, level);
  EXPECT_EQ(pending(h, "Intance_in_grid"), 1);
  EXPECT_EQ(pending(h, "ActivateSkillsObjects"), 0);  // the start-up is over, once
}

// Back on the title with its buttons, the battle over, nothing spawning.
void on_title(GameHarness& h) {
  EXPECT_TRUE(title_is_up(h));
  EXPECT_EQ(pending(h, "Intance_in_grid"), 0);
  EXPECT_FALSE(h.ads().showing());
}

const Case kCases[] = {
    {"popup PLAY twice", popup, "Botones.PlayLevels", "Botones.PlayLevels",
     [](GameHarness& h, int) { one_level(h, 1); }},
    {"NEXT LEVEL twice", victory, "Botones.PlayLevels", "Botones.PlayLevels",
     [](GameHarness& h, int) { one_level(h, kLevel + 1); }},
    {"NEXT LEVEL, then MENU", victory, "Botones.PlayLevels", "Botones.ENDGAMEPARTIDA",
     [](GameHarness& h, int) { one_level(h, kLevel + 1); }},
    {"NEXT LEVEL, then the advert", victory, "Botones.PlayLevels", "Ads.ShowRewardedCoins",
     [](GameHarness& h, int coins) {
       one_level(h, kLevel + 1);
       EXPECT_EQ(GameController::instance->Coins, coins);
       EXPECT_FALSE(Avances_data::instance->GETCOIN_LEVEL[kLevel + 1]);
     }},
    {"MENU twice", victory, "Botones.ENDGAMEPARTIDA", "Botones.ENDGAMEPARTIDA", [](GameHarness& h, int) { on_title(h); }},
    {"MENU, then NEXT LEVEL", victory, "Botones.ENDGAMEPARTIDA", "Botones.PlayLevels",
     [](GameHarness& h, int) { on_title(h); }},
    {"MENU, then the advert", victory, "Botones.ENDGAMEPARTIDA", "Ads.ShowRewardedCoins",
     [](GameHarness& h, int coins) {
       on_title(h);
       EXPECT_EQ(GameController::instance->Coins, coins);
     }},
    {"pause QUIT twice", paused, "Botones.OptionsEndPause", "Botones.OptionsEndPause",
     [](GameHarness& h, int) { on_title(h); }},
    {"coin REVIVE twice", dead, "Botones.ContinueActivePlayerStats", "Botones.ContinueActivePlayerStats",
     [](GameHarness&, int coins) {
       GameController& gc = *GameController::instance;
       EXPECT_TRUE(gc.GAMESTART);
       EXPECT_EQ(gc.Coins, coins - gc.Cost_Revive[kLevel]);
     }},
    {"coin REVIVE, then GIVE UP", dead, "Botones.ContinueActivePlayerStats", "Botones.EndNotContinue",
     [](GameHarness&, int coins) {
       GameController& gc = *GameController::instance;
       EXPECT_TRUE(gc.GAMESTART);
       EXPECT_EQ(gc.Coins, coins - gc.Cost_Revive[kLevel]);
     }},
    {"GIVE UP twice", dead, "Botones.EndNotContinue", "Botones.EndNotContinue", [](GameHarness& h, int) { on_title(h); }},
};

struct DoubleTap : ::testing::TestWithParam<Case> {
  GameHarness h;
};

TEST_P(DoubleTap, ActsOnce) {
  const Case& c = GetParam();
  c.reach(h);
  if (HasFatalFailure()) return;
  auto first = h.button_centre(c.first);
  auto second = h.button_centre(c.second);
  ASSERT_TRUE(first && second) << "both buttons are in before the first tap";
  int coins = GameController::instance->Coins;
  h.click(*first);
  EXPECT_FALSE(h.has_button(c.first)) << "untouchable from the moment it acts";
  h.click(*second);
  h.seconds(1.0);  // the screen has slid away and the start-up of a level is over
  c.check(h, coins);
  h.seconds(3.0);
  c.check(h, coins);
}

INSTANTIATE_TEST_SUITE_P(Buttons, DoubleTap, ::testing::ValuesIn(kCases));

// Whatever calls it, the play action refuses to begin a level over one under way; once the level
// is won, the next one may begin.
TEST(LevelStart, RefusedWhileALevelIsUnderWay) {
  GameHarness h;
  h.start_battle(kLevel);
  GameController& gc = *GameController::instance;
  gc.level = kLevel + 5;
  Botones::instance->PlayLevels();
  h.seconds(1.0);
  EXPECT_EQ(gc.level_actual, kLevel);
  EXPECT_EQ(pending(h, "Intance_in_grid"), 1);
  gc.level = kLevel;
  gc.PointsForNextLevel[kLevel] = 1;
  gc.ActualizarKills(1, false);
  h.seconds(6.0);
  Botones::instance->PlayLevels();
  h.seconds(1.0);
  one_level(h, kLevel + 1);
}

}  // namespace
