/*
 * Sends back key presses through the engine's input queue and checks what a press undoes: the
 * screen on top, a running battle's pause, or the quit question on the title. A table drives the
 * first test, giving the taps that open a screen and the buttons that prove it was shown and then
 * closed. The tests tell which screen is up by its touchable buttons, so a button name must belong
 * to one screen at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameController.h"
#include "core/input.h"
#include "screens/Botones.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

// One press of the back key (Escape, or a phone's back button) and the time for screens to move.
void back(GameHarness& h, core::Key key = core::Key::Escape) {
  // Press and release are queued one frame apart, so the key is down for a whole frame before it
  // goes up.
  h.engine().input().queue_key(int(key), true);
  h.frames(1);
  h.engine().input().queue_key(int(key), false);
  h.seconds(1.5);
}

// For a screen opened from the title, after is the title's own quit button. The level popup lies
// over the map, so there it is the map's close button, which proves the map stayed open.
struct Case {
  const char* screen;
  std::vector<std::string> taps;  // from the title to the screen
  const char* shown;              // a button only that screen shows
  const char* after;              // a button the screen under it shows once back closed it
};

const Case kScreens[] = {
    {"options", {"Botones.ActivateOptionScreen"}, "Botones.DesactivateOptionScreen", "Botones.QuitGame"},
    {"information", {"Botones.Information"}, "Botones.backinfo", "Botones.QuitGame"},
    {"shop", {"Botones.RULETABUTTON"}, "Botones.CerrarTienda", "Botones.QuitGame"},
    {"level map", {"LevelController.Button_ChooseLevels"}, "LevelController.Close_Screen", "Botones.QuitGame"},
    {"missions", {"MisionComponets.Open_basic"}, "MisionComponets.CloseMisions", "Botones.QuitGame"},
    {"level popup",
     {"LevelController.Button_ChooseLevels", "LevelController.ActivateLevelElegidoScreen:1"},
     "Botones.PlayLevels",
     "LevelController.Close_Screen"},
};

}  // namespace

TEST(BackKey, ClosesTheScreenOnTopAndOnlyThatOne) {
  for (const Case& c : kScreens) {
    for (core::Key key : {core::Key::Escape, core::Key::AcBack}) {
      SCOPED_TRACE(std::string(c.screen) + (key == core::Key::Escape ? " escape" : " ac_back"));
      // Six screens by two keys make twelve runs, each on a new harness, so a screen left open by
      // one cannot affect the next.
      GameHarness h;
      ASSERT_TRUE(h.until_game_scene());
      h.seconds(1.5);
      for (const std::string& t : c.taps) {
        ASSERT_TRUE(h.tap(t)) << t;
        h.seconds(1.5);
      }
      // Without this check, a screen that never opened would pass the test below for its button
      // being gone.
      ASSERT_TRUE(h.has_button(c.shown));
      back(h, key);
      EXPECT_FALSE(h.has_button(c.shown));
      EXPECT_TRUE(h.has_button(c.after));
      EXPECT_FALSE(h.has_button("BackKey.ConfirmQuit"));  // one press closes one screen
      EXPECT_FALSE(h.shell().quit_requested());
    }
  }
}

// The first press must pause and the second resume. The helper runs another 1.5 s after the
// resume, so the battle must also still be going by then.
TEST(BackKey, PausesABattleAndResumesIt) {
  GameHarness h;
  h.start_battle(1);
  h.seconds(1.0);
  ASSERT_TRUE(GameController::instance->GAMESTART);
  back(h);
  EXPECT_TRUE(Botones::instance->pause);
  EXPECT_TRUE(h.has_button("Botones.Despausar"));
  back(h);
  EXPECT_FALSE(Botones::instance->pause);
  EXPECT_TRUE(GameController::instance->GAMESTART);
  EXPECT_EQ(h.engine().clock().time_scale, 1.0f);
}

TEST(BackKey, OnTheTitleAsksBeforeQuitting) {
  GameHarness h;
  ASSERT_TRUE(h.until_game_scene());
  h.seconds(1.5);
  back(h);
  ASSERT_TRUE(h.has_button("BackKey.ConfirmQuit"));
  EXPECT_FALSE(h.shell().quit_requested());
  back(h);  // back again answers no
  EXPECT_FALSE(h.has_button("BackKey.ConfirmQuit"));
  EXPECT_TRUE(h.has_button("Botones.QuitGame"));
  back(h);
  ASSERT_TRUE(h.tap("BackKey.CancelQuit"));
  EXPECT_FALSE(h.shell().quit_requested());
  // No time passes between the tap on cancel and this press, so the tap must already have closed
  // the question. Otherwise this press would answer no and the confirm button would be missing.
  back(h);
  ASSERT_TRUE(h.tap("BackKey.ConfirmQuit"));
  EXPECT_TRUE(h.shell().quit_requested());
}
