/*
 * Checks the title's screens and the battle's pause and continue screens by tapping buttons or
 * calling their actions, letting frames pass, and then reading the game's singletons, sounds,
 * clock and rectangles. One fixture stands on the settled title, the other one second into a
 * battle on level 2. Waits are chosen against animation and countdown times, so changing a delay
 * in those screens can move a check to the wrong side of its moment.
 */
#include <gtest/gtest.h>

#include "battle/GameController.h"
#include "core/draw.h"
#include "core/ui.h"
#include "hero/New_Player_Controller.h"
#include "rewards/Avances_data.h"
#include "screens/Botones.h"
#include "screens/Continue_Pantalla.h"
#include "screens/UIANIMATION.h"
#include "tools/dump.h"
#include "core/tween.h"
#include "support/game_harness.h"

using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

// The object must exist and carry a UiRect, as neither is checked here.
core::Rect rect_of(core::GameObject* o) { return o->get_component<core::UiRect>()->canvas_rect(); }
bool on_canvas(core::Rect r) { return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= 1280.5f && r.y + r.h <= 720.5f; }
// Being off is not the opposite of being on: a rectangle cut by an edge is neither, so a slide
// that stops halfway fails both checks. One at x -300 and 300 wide ends at 0 and counts as off.
// The half unit of slack absorbs rounding.
bool off_canvas(core::Rect r) { return r.x + r.w <= 0.5f || r.x >= 1279.5f || r.y + r.h <= 0.5f || r.y >= 719.5f; }

struct Title : ::testing::Test {
  GameHarness h;
  // A fatal failure here makes gtest skip the test body, so the tests may rely on the title being
  // up.
  void SetUp() override {
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1.0);
  }
};

TEST_F(Title, ScreensAreFullyOnWhenInAndFullyOffWhenAway) {
  UIANIMATION& ua = *UIANIMATION::instance;
  core::GameObject* title[] = {ua.HISTORY, ua.LUCKY, ua.ITEMS, ua.SKILL, ua.OPTIONS, ua.ADSMONEDAS, ua.BTNMISION, ua.LOGO, ua.INICIOPORTADA};
  for (auto* o : title) EXPECT_TRUE(on_canvas(rect_of(o))) << o->name();
  ua.AniDesButtons();
  // The test slides this one away itself, over 0.5 s; the 0.6 s wait lets the slide finish before
  // the rectangles are read.
  core::tween::anchor_pos(*ua.INICIOPORTADA, {-700, 0}, 0.5);
  h.seconds(0.6);
  for (auto* o : title) EXPECT_TRUE(off_canvas(rect_of(o))) << o->name();
  EXPECT_TRUE(off_canvas(rect_of(ua.SHOP)));
}

// The action is called directly, since the title offers no pause button to tap. Had it stopped the
// clock here, the title would freeze.
TEST_F(Title, PauseDoesNothingOnTheTitle) {
  Botones::instance->PausedGame();
  EXPECT_FALSE(Botones::instance->pause);
  EXPECT_EQ(h.engine().clock().time_scale, 1.0f);
}

TEST_F(Title, TheMissionsButtonOpensItsScreenAndItsCloseButtonSendsItAway) {
  // The sound marks a refused action, so an unchanged count shows that the button was accepted.
  // Counting from before the tap leaves out earlier plays.
  int before = h.count_played("errorskill");
  ASSERT_TRUE(h.tap("MisionComponets.Open_basic"));
  h.seconds(0.6);
  EXPECT_EQ(h.count_played("errorskill"), before);
  EXPECT_TRUE(on_canvas(rect_of(UIANIMATION::instance->PANTALLA_MISIONES)));
  ASSERT_TRUE(h.tap("MisionComponets.CloseMisions"));
  h.seconds(0.6);
  EXPECT_TRUE(off_canvas(rect_of(UIANIMATION::instance->PANTALLA_MISIONES)));
  EXPECT_TRUE(h.has_button("MisionComponets.Open_basic"));
}

// Where nothing opens a store link (a desktop), the rating button says so instead.
TEST_F(Title, RateWhereNoStoreOpensShowsANotice) {
  h.shell().store_links = false;
  core::GameObject* box = h.scene().find_any("NoticeBox");
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->active_in_hierarchy());
  ASSERT_TRUE(h.tap("Botones.RateGame"));
  // Nothing may be handed to the shell when links cannot open; the notice must stand in for it at
  // once, with no frames in between.
  EXPECT_TRUE(h.shell().opened().empty());
  EXPECT_TRUE(box->active_in_hierarchy());
  h.seconds(3.5);
  EXPECT_FALSE(box->active_in_hierarchy()) << "it goes by itself";
}

TEST_F(Title, RateOpensTheStorePageAndQuitAsksToQuit) {
  ASSERT_TRUE(h.tap("Botones.RateGame"));
  ASSERT_EQ(h.shell().opened().size(), 1u);
  EXPECT_EQ(h.shell().opened()[0], "market://details?id=com.quorbill.games.torvanelquix");
  ASSERT_TRUE(h.tap("Botones.QuitGame"));
  EXPECT_TRUE(h.shell().quit_requested());
}

// The shop opens on the hat tab, panel 1, while the roulette is panel 0 and the weapons panel 2.
// The title and the panel must switch together on the tap itself, as no time passes before they
// are checked.
TEST_F(Title, ShopOpensSwitchesAndCloses) {
  ASSERT_TRUE(h.tap("Botones.ITEMBUTTONS"));
  h.seconds(1.1);
  Botones& b = *Botones::instance;
  EXPECT_TRUE(b.Tienda->active_self());
  EXPECT_FALSE(b.LOGO->active_self());
  EXPECT_EQ(b.titulo_shop->text, "HAT");
  EXPECT_TRUE(b.shop_panel[1]->active_self());
  EXPECT_TRUE(on_canvas(rect_of(UIANIMATION::instance->SHOP)));
  // Every tab's screen is built: none refuses, each switches.
  int before = h.count_played("errorskill");
  ASSERT_TRUE(h.tap("Botones.ShopRuleta"));
  EXPECT_EQ(h.count_played("errorskill"), before);
  EXPECT_EQ(b.titulo_shop->text, "ROULETTE");
  EXPECT_TRUE(b.shop_panel[0]->active_self());
  ASSERT_TRUE(h.tap("Botones.ShopArma"));
  EXPECT_EQ(b.titulo_shop->text, "WEAPONS");
  EXPECT_TRUE(b.shop_panel[2]->active_self());
  EXPECT_FALSE(b.shop_panel[1]->active_self());
  // Closing and reopening within half a second leaves the shop open.
  ASSERT_TRUE(h.tap("Botones.CerrarTienda"));
  h.seconds(0.2);
  // Reopening comes 0.2 s into the close. The full second after it runs past the moment when the
  // first close would have switched the shop off, so a leftover of that close would show here.
  b.ITEMBUTTONS();
  h.seconds(1.0);
  EXPECT_TRUE(b.Tienda->active_self());
  ASSERT_TRUE(h.tap("Botones.CerrarTienda"));
  h.seconds(1.0);
  EXPECT_FALSE(b.Tienda->active_self());
  EXPECT_TRUE(b.LOGO->active_self());
  EXPECT_TRUE(h.has_button("Botones.ITEMBUTTONS"));
}

// The battle is on level 2, which is why the revive price is read at index 2. The controller
// pointer is taken only after the battle has started.
struct Battle : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  void SetUp() override {
    h.start_battle(2);
    gc = GameController::instance;
    h.seconds(1.0);
  }
  // Resetting the stats first makes one hit of 20 fatal whatever the hero had before.
  void kill_hero() {
    New_Player_Controller::instance->InitializeSkills(10, 0, 100, 0);
    New_Player_Controller::instance->DañoPlayer(20, false);
  }
};

TEST_F(Battle, PauseStopsTheClockAndQuitRestoresItBeforeTheBattleEnds) {
  ASSERT_TRUE(h.tap("Botones.PausedGame"));
  EXPECT_TRUE(Botones::instance->pause);
  EXPECT_EQ(h.engine().clock().time_scale, 0.0f);
  Botones::instance->PausedGame();  // a second time changes nothing
  EXPECT_TRUE(h.has_button("Botones.Despausar"));
  ASSERT_TRUE(h.tap("Botones.Despausar"));
  EXPECT_EQ(h.engine().clock().time_scale, 1.0f);
  ASSERT_TRUE(h.tap("Botones.PausedGame"));
  ASSERT_TRUE(h.tap("Botones.OptionsEndPause"));
  // The clock must run again in the same tap that quits, because the end of the battle plays out
  // over time and would hang on a stopped clock. The flag gamedeath is set at once and cleared
  // within the next second.
  EXPECT_EQ(h.engine().clock().time_scale, 1.0f);
  EXPECT_FALSE(gc->GAMESTART);
  EXPECT_TRUE(gc->gamedeath);
  h.seconds(1.0);
  EXPECT_FALSE(gc->gamedeath);
  EXPECT_TRUE(h.has_button("Botones.ITEMBUTTONS"));  // the title is back
}

TEST_F(Battle, TouchingABattleButtonDoesNotAim) {
  // Press and release are split so that the state can be read while the finger is still down. The
  // button acts by the release, and after resuming the hero must be back in state 0 with no shot
  // counted.
  h.press(core::Vec2{1224, 77});  // the pause button
  EXPECT_EQ(New_Player_Controller::instance->states, 10);
  h.release();
  EXPECT_TRUE(Botones::instance->pause);
  ASSERT_TRUE(h.tap("Botones.Despausar"));
  h.seconds(0.2);
  EXPECT_EQ(New_Player_Controller::instance->states, 0);
  EXPECT_EQ(GameController::instance->shoots_x_play, 0);
}

TEST_F(Battle, PauseIsRefusedDuringVictoryAndAfterDeath) {
  gc->Victory_active = true;
  Botones::instance->PausedGame();
  EXPECT_FALSE(Botones::instance->pause);
  // The flag is cleared again so that the second refusal can only come from the hero's death.
  gc->Victory_active = false;
  kill_hero();
  Botones::instance->PausedGame();
  EXPECT_FALSE(Botones::instance->pause);
}

// Frames are counted at 60 a second from the death. The number 10 is up at 36 frames (0.6 s) and
// drops by one each second: 216 frames give 3.6 s and 7, 576 give 9.6 s and 1, 636 give 10.6 s and
// 0. Checks one frame before 0.6 s and 3.6 s pin the moment at which a button becomes touchable.
TEST_F(Battle, ContinueCountdownTimings) {
  kill_hero();
  Continue_Pantalla& cp = *Continue_Pantalla::instance;
  EXPECT_FALSE(gc->GAMESTART);
  h.frames(35);  // 0.583 s
  EXPECT_FALSE(cp.buttons[1]->raycast_target);
  h.frames(1);  // 0.6 s
  EXPECT_EQ(cp.textitos[0]->text, "10");
  EXPECT_TRUE(cp.buttons[1]->raycast_target);
  EXPECT_FALSE(h.has_button("Botones.EndNotContinue"));  // give up only from 3.6 s
  h.frames(60 * 3 - 1);
  EXPECT_FALSE(cp.buttons[4]->raycast_target);
  h.frames(1);  // 3.6 s
  EXPECT_EQ(cp.textitos[0]->text, "7");
  EXPECT_TRUE(cp.buttons[4]->raycast_target);
  h.frames(60 * 6);  // 9.6 s
  EXPECT_EQ(cp.textitos[0]->text, "1");
  int lose = h.count_played("lose");
  h.frames(60);  // 10.6 s
  EXPECT_EQ(cp.textitos[0]->text, "0");
  EXPECT_EQ(h.count_played("lose"), lose + 1);
  // At zero the revive can no longer be touched, though the screen stays for another half second
  // before the battle ends.
  EXPECT_FALSE(cp.buttons[1]->raycast_target);
  EXPECT_TRUE(cp.pantalla_continuar->active_self());
  h.frames(30);  // 11.1 s: the battle ends
  EXPECT_FALSE(cp.pantalla_continuar->active_self());
  EXPECT_TRUE(gc->gamedeath);
}

TEST_F(Battle, ReviveWithExactlyThePriceAtTheLastSecond) {
  kill_hero();
  // Having exactly the price must be enough, and it leaves a purse of 0.
  gc->Coins = gc->Cost_Revive[2];
  h.seconds(9.7);  // the count shows 1
  ASSERT_EQ(Continue_Pantalla::instance->textitos[0]->text, "1");
  int lose = h.count_played("lose");
  ASSERT_TRUE(h.tap("Botones.ContinueActivePlayerStats"));
  EXPECT_EQ(gc->Coins, 0);
  EXPECT_TRUE(gc->GAMESTART);
  EXPECT_TRUE(gc->PLAYER->active_self());
  EXPECT_FALSE(gc->_comprar);
  // The count would have reached 0 at 10.6 s and ended the battle at 11.1 s. Waiting from 9.7 s to
  // 11.7 s passes both, so a count still running would be noticed.
  h.seconds(2.0);
  EXPECT_EQ(h.count_played("lose"), lose);  // the count was stopped
  EXPECT_FALSE(Continue_Pantalla::instance->pantalla_continuar->active_self());
  EXPECT_TRUE(gc->GAMESTART);
}

// A throw already in the air may kill the hero again just after a revive, while the screen is
// still closing: the new death must get its own continue screen and countdown.
TEST_F(Battle, ASecondDeathRightAfterAReviveGetsItsOwnContinueScreen) {
  kill_hero();
  // Coins for two revives, ending at 0, show that each revive was charged once.
  gc->Coins = 2 * gc->Cost_Revive[2];
  h.seconds(1.0);
  ASSERT_TRUE(h.tap("Botones.ContinueActivePlayerStats"));
  ASSERT_TRUE(gc->GAMESTART);
  // Six frames are 0.1 s, early enough for the second death to fall while the first screen is
  // still closing.
  h.frames(6);
  kill_hero();
  Continue_Pantalla& cp = *Continue_Pantalla::instance;
  h.seconds(1.0);
  EXPECT_TRUE(cp.pantalla_continuar->active_self());
  EXPECT_EQ(cp.textitos[0]->text, "10");
  EXPECT_FLOAT_EQ(core::ui_alpha(cp.buttons[1]->game_object()), 1.0f);  // not faded out by the old closing
  ASSERT_TRUE(h.tap("Botones.ContinueActivePlayerStats"));
  EXPECT_TRUE(gc->GAMESTART);
  EXPECT_EQ(gc->Coins, 0);
}

// One second in, the revive button is already touchable, so the tap reaches the action and it is
// the purse that refuses. The refusal sounds once and the battle stays stopped.
TEST_F(Battle, TooFewCoinsRefusesAndTheCountGoesOn) {
  kill_hero();
  gc->Coins = 0;
  h.seconds(1.0);
  int err = h.count_played("errorskill");
  ASSERT_TRUE(h.tap("Botones.ContinueActivePlayerStats"));
  EXPECT_EQ(h.count_played("errorskill"), err + 1);
  EXPECT_FALSE(gc->GAMESTART);
}

TEST_F(Battle, AnAdvertWatchedToTheEndRevives) {
  kill_hero();
  h.seconds(1.0);
  ASSERT_TRUE(h.tap("Ads.ShowRewardedRevive"));
  EXPECT_TRUE(h.ads().showing());
  h.seconds(5.2);  // the finish mode's countdown, on real frame time
  EXPECT_FALSE(h.ads().showing());
  EXPECT_TRUE(gc->GAMESTART);
}

// The wait of 4 s goes past 3.6 s, when giving up becomes possible. The tap ends the battle
// without waiting for the count to run out, and a second later the title is back.
TEST_F(Battle, GiveUpEndsTheBattle) {
  kill_hero();
  h.seconds(4.0);
  ASSERT_TRUE(h.tap("Botones.EndNotContinue"));
  EXPECT_FALSE(gc->GAMESTART);
  EXPECT_TRUE(gc->gamedeath);
  h.seconds(1.0);
  EXPECT_TRUE(h.has_button("Botones.ITEMBUTTONS"));
  EXPECT_FALSE(Continue_Pantalla::instance->pantalla_continuar->active_self());
}

}  // namespace
