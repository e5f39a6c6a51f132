// The coin-catching mini game as a player reaches it: a bonus level started from the game scene,
// the catcher steered with the held buttons or the keys, the catch paid at continue and the
// level map back with the next level open.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "core/input.h"
#include "core/ui.h"
#include "levelmap/LevelController.h"
#include "levelmap/lc_data.h"
#include "minigame/MiniGameController.h"
#include "minigame/PlayerMiniGame.h"
#include "save/save_support.h"
#include "support/game_harness.h"
#include "support/killed_child.h"

using testing_support::GameHarness;

namespace {

constexpr int kBonus = 12;
// From the switch to scene 2: the fade and the two captions, then the rain.
constexpr double kRainStarts = 3.9;
// A wave: 30 coins 0.1 s apart, 1.5 s for the last to fall, 1 s of praise.
constexpr double kWave = 5.5;

// Frames until the running scene has the build index (false if it never comes).
bool until_scene(GameHarness& h, int index, int max_frames = 600) {
  for (int i = 0; i < max_frames; ++i) {
    if (!h.engine().pending_load() && h.scene().build_index() == index) return true;
    h.frames(1);
  }
  return false;
}

// The bonus level begun from the game scene, and the mini game's scene up.
bool enter_mini_game(GameHarness& h) {
  h.start_battle(kBonus);
  return until_scene(h, 2);
}

MiniGameController& mini() { return *MiniGameController::instance; }
float catcher_x() { return mini().Player_Mini->position().x; }
bool shown(core::GameObject* o) { return o && o->active_in_hierarchy() && core::ui_alpha(*o) > 0.5f; }

TEST(MiniGame, ABonusLevelLoadsSceneTwoBehindItsFadeWithTheMiniGameMusic) {
  GameHarness h;
  h.start_battle(kBonus);
  // The game scene stays under the growing fade for a second, the mini game built behind it.
  h.seconds(0.9);
  EXPECT_EQ(h.scene().build_index(), 1);
  ASSERT_TRUE(h.engine().pending_load());
  EXPECT_EQ(h.engine().pending_load()->build_index(), 2);
  EXPECT_TRUE(h.engine().pending_load()->built());
  EXPECT_GT(core::ui_alpha(*h.scene().find_any("FADE")), 0.8f);
  ASSERT_TRUE(until_scene(h, 2, 10));
  bool track5 = false;
  for (auto& r : h.engine().audio().recorded()) track5 |= r.effect == SOUND_CONTROLLER::track_name(5);
  EXPECT_TRUE(track5);
  // Steerable from its first frames; the end panel's button is not there yet.
  h.frames(2);
  EXPECT_TRUE(h.has_button("PlayerMiniGame.derecha"));
  EXPECT_TRUE(h.has_button("PlayerMiniGame.izquierda"));
  EXPECT_FALSE(h.has_button("MiniGameController.Continue"));
}

TEST(MiniGame, ThreeWavesOfThirtyCoinsEachFollowedByItsPraise) {
  GameHarness h;
  ASSERT_TRUE(enter_mini_game(h));
  h.seconds(kRainStarts - 0.2);
  EXPECT_FALSE(mini().MiniGame_Start);
  EXPECT_EQ(mini().coins_spawned(), 0);
  h.seconds(0.25);
  EXPECT_TRUE(mini().MiniGame_Start);
  struct Check {
    double at;  // seconds into the rain
    int coins;
    core::GameObject* MiniGameController::*caption;
  } checks[] = {{3.0, 30, nullptr},
                {4.8, 30, &MiniGameController::COOL},
                {kWave + 3.0, 60, nullptr},
                {kWave + 4.8, 60, &MiniGameController::NICE},
                {2 * kWave + 3.0, 90, nullptr},
                {2 * kWave + 4.8, 90, &MiniGameController::FANTASTIC}};
  double now = 0.05;
  for (const Check& c : checks) {
    SCOPED_TRACE(c.at);
    h.seconds(c.at - now);
    now = c.at;
    EXPECT_EQ(mini().coins_spawned(), c.coins);
    if (c.caption) {
      EXPECT_TRUE(shown(mini().*c.caption));
    }
  }
  // The end: the catcher is held still, the panel rises and its button becomes touchable.
  EXPECT_FALSE(mini().MiniGame_Start);
  EXPECT_FALSE(h.has_button("MiniGameController.Continue"));
  h.seconds(3.6);
  EXPECT_TRUE(h.has_button("MiniGameController.Continue"));
  EXPECT_EQ(mini().coins_spawned(), 90);
}

// A held button moves the catcher on its own at full speed, the keys do without one; the
// release stops it at once, and nothing moves it before the rain or after it.
TEST(MiniGame, TheCatcherIsSteeredByAHeldButtonOrByTheKeys) {
  GameHarness h;
  ASSERT_TRUE(enter_mini_game(h));
  auto hold = [&](const char* how, bool down) {
    std::string s = how;
    if (s == "right" || s == "left") {
      h.engine().input().queue_key(int(s == "right" ? core::Key::Right : core::Key::Left), down);
      h.frames(1);
    } else if (down) {
      h.press(*h.button_centre(s));
    } else {
      h.release();
    }
  };
  hold("PlayerMiniGame.derecha", true);
  h.seconds(0.5);
  hold("PlayerMiniGame.derecha", false);
  EXPECT_FLOAT_EQ(catcher_x(), 0.0f);  // before the rain
  h.seconds(kRainStarts);
  ASSERT_TRUE(mini().MiniGame_Start);
  struct Case {
    const char* how;
    float sign;
  } cases[] = {{"PlayerMiniGame.derecha", 1}, {"PlayerMiniGame.izquierda", -1}, {"right", 1}, {"left", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    float x0 = catcher_x();
    hold(c.how, true);
    float x1 = catcher_x();
    h.seconds(0.5);
    EXPECT_NEAR((catcher_x() - x1) * c.sign, 300.0f, 25.0f);
    hold(c.how, false);
    float stopped = catcher_x();
    h.frames(10);
    EXPECT_NEAR(catcher_x(), stopped, 0.5f);
    EXPECT_GT((catcher_x() - x0) * c.sign, 0.0f);
  }
  // Held towards the edge, it stops there.
  hold("PlayerMiniGame.derecha", true);
  h.seconds(4.0);
  EXPECT_LE(catcher_x(), mini().player_mini->max_x + 12.0f);
  hold("PlayerMiniGame.derecha", false);
  h.seconds(3 * kWave);
  ASSERT_FALSE(mini().MiniGame_Start);
  float x = catcher_x();
  hold("PlayerMiniGame.izquierda", true);
  h.seconds(0.5);
  EXPECT_FLOAT_EQ(catcher_x(), x);
}

TEST(MiniGame, ContinuePaysTheCatchOnceAndTheMapOpensWithTheNextLevel) {
  GameHarness h;
  ASSERT_TRUE(enter_mini_game(h));
  h.seconds(kRainStarts + 3 * kWave + 3.7);
  ASSERT_TRUE(h.has_button("MiniGameController.Continue"));
  const int caught = mini().Coins_Obtenidas;
  EXPECT_GT(caught, 0);  // a catcher standing in the middle catches some
  const int before = h.store().get_int("coins").value_or(-1);
  ASSERT_TRUE(h.tap("MiniGameController.Continue"));
  h.tap("MiniGameController.Continue");  // a second tap before the game is back pays nothing
  EXPECT_EQ(h.store().get_int("coins").value_or(-1), before + caught);
  ASSERT_TRUE(until_scene(h, 1));
  h.seconds(1.2);
  EXPECT_EQ(GameController::instance->Coins, before + caught);
  EXPECT_TRUE(LevelController::instance->Screen_Chosse_Level->active_self());
  EXPECT_EQ(lc_data::instance->maxLevel, kBonus + 1);
  EXPECT_TRUE(lc_data::instance->Ya_Lo_Pase[kBonus]);
  ASSERT_TRUE(h.tap("LevelController.ActivateLevelElegidoScreen:13"));
  h.seconds(0.5);
  EXPECT_EQ(GameController::instance->level, kBonus + 1);
  EXPECT_TRUE(h.has_button("Botones.PlayLevels"));
}

// Killed during the mini game, the game reopens with the purse and the map as they were; killed
// right after continue, with both paid.
TEST(MiniGame, AKillDuringTheMiniGameKeepsThePurseAndTheMapConsistent) {
  struct Case {
    int kill_after;  // 1: in the rain; 2: just after continue
    int coins;
    int max_level;
  } cases[] = {{1, 150, 1}, {2, 150 + 40, kBonus + 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kill_after);
    save_test::TempDir dir;
    const std::string path = dir.file();
    auto run = testing_support::kill_after_report(c.kill_after, [&](int out) {
      auto h = save_test::boot(path);
      if (!enter_mini_game(*h)) _exit(3);
      h->seconds(kRainStarts + 1.0);
      testing_support::report(out, 1);
      h->seconds(3 * kWave + 3.0);
      mini().Coins_Obtenidas = 40;
      if (!h->tap("MiniGameController.Continue")) _exit(4);
      testing_support::report(out, 2);
      for (;;) h->frames(1);
    });
    ASSERT_TRUE(run.killed) << run.status;
    auto h = save_test::boot(path);
    EXPECT_EQ(GameController::instance->Coins, c.coins);
    EXPECT_EQ(lc_data::instance->maxLevel, c.max_level);
    EXPECT_EQ(lc_data::instance->Ya_Lo_Pase[kBonus], c.max_level > kBonus);
    ASSERT_TRUE(h->tap("LevelController.Button_ChooseLevels"));
    h->seconds(0.7);
    EXPECT_EQ(LevelController::instance->candados[kBonus + 1]->active_self(), c.max_level <= kBonus);
  }
}

}  // namespace
