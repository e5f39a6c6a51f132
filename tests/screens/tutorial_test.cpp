// The guided first steps as a new player meets them: the pointing hand from the title to the
// first battle, the aiming hand in it, the shop's one-time hints; every hint a picture only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle/GameController.h"
#include "core/draw.h"
#include "core/ui.h"
#include "rewards/Avances_data.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

struct Tutorial : ::testing::Test {
  GameHarness h;
  TUTORIAL_CONTROLLER* tc = nullptr;
  void SetUp() override {
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1.0);
    tc = TUTORIAL_CONTROLLER::instance;
  }
  bool dimmed() { return h.scene().find_any("TutorialDim0")->active_self(); }
  bool drawn(core::GameObject* o) {
    auto* img = o->get_component<core::UiImage>();
    return o->active_in_hierarchy() && img && img->enabled();
  }
  std::string stored_avances() { return h.store().get_string_or("avances", ""); }
  // On the canvas and the topmost touch target at its centre, as a finger finds it.
  bool reachable(const std::string& name) {
    auto at = h.button_centre(name);
    if (!at || at->x < 0 || at->y < 0 || at->x > 1280 || at->y > 720) return false;
    core::GameObject* hit = core::ui_event_target(core::ui_hit(h.scene(), *at));
    return hit && hit->name() == name;
  }
};

TEST_F(Tutorial, AFreshSaveIsLedFromTheTitleToTheFirstShot) {
  // Each step: the hand on the button to tap, the rest of the screen dimmed, and the tap goes
  // through the hand to the button under it.
  for (const char* next : {"LevelController.Button_ChooseLevels", "LevelController.ActivateLevelElegidoScreen:1",
                           "Botones.PlayLevels"}) {
    SCOPED_TRACE(next);
    EXPECT_EQ(tc->target, next);
    EXPECT_TRUE(drawn(tc->mano));
    EXPECT_TRUE(dimmed());
    // Another control stays usable under the dim layer.
    EXPECT_TRUE(h.has_button(std::string(next) == "Botones.PlayLevels" ? "LevelController.DesactivateLevelElegidoScreen"
                                                                       : "Botones.ITEMBUTTONS"));
    ASSERT_TRUE(h.tap(next));
    h.seconds(0.8);
  }
  // In the battle: the hand on the level bar, no dim over the field, the aiming hand after 1 s.
  EXPECT_EQ(tc->number, 3);
  EXPECT_TRUE(GameController::instance->GAMESTART);
  EXPECT_TRUE(drawn(tc->mano));
  EXPECT_FALSE(dimmed());
  h.seconds(0.3);
  ASSERT_TRUE(tc->Ani_Mano->active_self());
  // A shot fired right where the aiming hand pulls is a shot.
  const int shots = GameController::instance->shoots_x_play;
  h.press({700, 420});
  for (int i = 1; i <= 6; ++i) h.move({700.0f - 24 * i, 420.0f + 14 * i});
  h.release();
  h.frames(2);
  EXPECT_EQ(GameController::instance->shoots_x_play, shots + 1);
  // The aiming hand plays four cycles and goes; the pointing hand stays until the first victory.
  h.seconds(4 * 1.8);
  EXPECT_FALSE(tc->Ani_Mano->active_self());
  EXPECT_TRUE(Avances_data::instance->TUTORIAL_LEVEL);
}

// A first battle won while the aiming hand still plays: neither hand lies over the victory panel.
TEST_F(Tutorial, AFirstVictoryWhileTheAimingHandPlaysTakesBothHandsAway) {
  for (const char* next : {"LevelController.Button_ChooseLevels", "LevelController.ActivateLevelElegidoScreen:1",
                           "Botones.PlayLevels"}) {
    ASSERT_TRUE(h.tap(next)) << next;
    h.seconds(0.8);
  }
  h.seconds(0.3);
  ASSERT_TRUE(tc->Ani_Mano->active_self());
  GameController& gc = *GameController::instance;
  gc.PointsForNextLevel[1] = 1;
  gc.ActualizarKills(1, false);
  h.frames(2);
  EXPECT_FALSE(tc->Ani_Mano->active_self());
  h.seconds(6.0);
  ASSERT_TRUE(gc.Victory_active);
  EXPECT_FALSE(tc->Ani_Mano->active_self());
  EXPECT_FALSE(drawn(tc->mano));
  EXPECT_FALSE(Avances_data::instance->TUTORIAL_LEVEL);
}

// The aiming hand is over everything: while the pause panel is up it is not drawn, so it hides
// none of the panel's buttons, and it plays on once the battle resumes.
TEST_F(Tutorial, TheAimingHandStaysOffThePausePanel) {
  for (const char* next : {"LevelController.Button_ChooseLevels", "LevelController.ActivateLevelElegidoScreen:1",
                           "Botones.PlayLevels"}) {
    ASSERT_TRUE(h.tap(next)) << next;
    h.seconds(0.8);
  }
  h.seconds(0.5);
  ASSERT_TRUE(drawn(tc->Ani_Mano));
  ASSERT_TRUE(h.tap("Botones.PausedGame"));
  for (int f = 0; f < 90; ++f) {
    h.frames(1);
    if (f < 10) continue;  // the panel comes in
    ASSERT_FALSE(drawn(tc->Ani_Mano)) << f << " frames into the pause";
    ASSERT_FALSE(h.scene().find_any("PullLine")->active_self()) << f << " frames into the pause";
  }
  ASSERT_TRUE(h.tap("Botones.Despausar"));
  h.seconds(0.5);
  EXPECT_TRUE(drawn(tc->Ani_Mano));
}

TEST_F(Tutorial, TheHandStopsAtItsLastAnchorAndAFifthAdvanceEndsIt) {
  ASSERT_EQ(tc->positions.size(), 4u);
  tc->number = 3;
  tc->UpdateMano(true);  // a fourth advance: there is no fifth anchor
  EXPECT_EQ(tc->number, 4);
  EXPECT_EQ(tc->anchor(), tc->positions.back());
  tc->UpdateMano(true);  // the fifth ends the hint where it stands, unsaved
  EXPECT_EQ(tc->number, 4);
  EXPECT_FALSE(tc->mano->active_self());
  EXPECT_FALSE(Avances_data::instance->TUTORIAL_LEVEL);
  EXPECT_NE(stored_avances().find("\"TUTORIAL_LEVEL\":true"), std::string::npos);
  tc->UpdatePasosHand();
  tc->TutoStart();
  EXPECT_FALSE(tc->mano->active_self());
  h.frames(2);
  EXPECT_EQ(tc->target, "");
}

TEST_F(Tutorial, AShopClosedAtOnceLeavesNoHandBehindAndItsHintComesOnce) {
  ASSERT_TRUE(h.tap("Botones.ITEMBUTTONS"));  // opens on the hats
  EXPECT_FALSE(Avances_data::instance->TUTORIAL_ROPA);
  EXPECT_NE(stored_avances().find("\"TUTORIAL_ROPA\":false"), std::string::npos);
  // Closed as soon as its close button can be reached.
  for (int i = 0; i < 90 && !reachable("Botones.CerrarTienda"); ++i) h.frames(1);
  ASSERT_TRUE(h.tap("Botones.CerrarTienda"));
  h.seconds(8.0);
  for (core::GameObject* o : {tc->hand_item, tc->tuto_ropa_0, tc->tuto_ropa_1}) EXPECT_FALSE(o->active_self()) << o->name();
  // Opened again, the hats tab has no hint left to show.
  ASSERT_TRUE(h.tap("Botones.ITEMBUTTONS"));
  h.seconds(3.0);
  for (core::GameObject* o : {tc->hand_item, tc->tuto_ropa_0, tc->tuto_ropa_1}) EXPECT_FALSE(o->active_self()) << o->name();
}

TEST_F(Tutorial, TheHatsHintShowsItsBubblesAndHandOverTheShopAndTakesNoTouches) {
  ASSERT_TRUE(h.tap("Botones.ITEMBUTTONS"));
  h.seconds(1.3);
  EXPECT_TRUE(tc->tuto_ropa_0->active_self());
  EXPECT_FALSE(tc->tuto_ropa_1->active_self());
  h.seconds(1.5);
  EXPECT_TRUE(tc->tuto_ropa_1->active_self());
  EXPECT_TRUE(drawn(tc->hand_item));
  // The hat under the hand is still the one a tap reaches.
  EXPECT_TRUE(h.has_button("Shop_hat_info.ClickItemHat:1"));
  ASSERT_TRUE(h.tap("Shop_hat_info.ClickItemHat:1"));
  EXPECT_FALSE(tc->hand_item->active_self());
  h.seconds(5.0);
  EXPECT_FALSE(tc->tuto_ropa_0->active_self());
  EXPECT_FALSE(tc->tuto_ropa_1->active_self());
}

// The hats' bubbles stand clear of each other, of the purse, and of the item panel the hand's tap
// opens: neither hides the panel's words or its buy and close buttons.
TEST_F(Tutorial, TheHatsBubblesLeaveTheItemPanelTheirTapOpensInView) {
  ASSERT_TRUE(h.tap("Botones.ITEMBUTTONS"));
  h.seconds(2.8);
  ASSERT_TRUE(h.tap("Shop_hat_info.ClickItemHat:1"));
  h.seconds(0.5);
  auto rect = [&](const char* name) { return h.scene().find_any(name)->get_component<core::UiRect>()->canvas_rect(); };
  core::GameObject* panel = h.scene().find_any("Selected_Item_Screen");
  ASSERT_TRUE(panel && panel->active_in_hierarchy());
  ASSERT_TRUE(tc->tuto_ropa_0->active_self() && tc->tuto_ropa_1->active_self());
  const core::Rect a = rect("tuto_ropa_0"), b = rect("tuto_ropa_1");
  EXPECT_FALSE(a.overlaps(b));
  for (const char* other : {"Selected_Item_Screen", "contenedorCoins_info", "SHOP"}) {
    EXPECT_FALSE(a.overlaps(rect(other))) << other;
    EXPECT_FALSE(b.overlaps(rect(other))) << other;
  }
}

// A tab left before its hint's bubbles have come in: they never come in over the next tab.
TEST_F(Tutorial, AHintLeftBeforeItsBubblesGrowNeverShowsOnTheNextTab) {
  ASSERT_TRUE(h.tap("Botones.ITEMBUTTONS"));
  h.seconds(0.5);
  for (int i = 0; i < 120 && !reachable("Botones.ShopSkills"); ++i) h.frames(1);
  ASSERT_TRUE(h.tap("Botones.ShopSkills"));
  bool skills_hint = false;
  for (int f = 0; f < 60 * 8; ++f) {
    h.frames(1);
    skills_hint = skills_hint || tc->tuto_skill->active_self();
    for (core::GameObject* o : {tc->tuto_ropa_0, tc->tuto_ropa_1})
      if (o->active_self()) FAIL() << o->name() << " shows on the skills tab " << f << " frames in";
  }
  EXPECT_TRUE(skills_hint);
}

// The skills and roulette tabs: the flag cleared and stored as the hint starts, the bubble grown
// a second later, the roulette's hand with it; each hides what another hint showed.
TEST_F(Tutorial, TheSkillsAndRouletteTabsShowTheirHintOnce) {
  struct Case {
    const char* opener;
    bool Avances_data::*flag;
    core::GameObject* TUTORIAL_CONTROLLER::*bubble;
    core::GameObject* TUTORIAL_CONTROLLER::*hand;
    const char* stored;
  } cases[] = {
      {"Botones.SKILLBUTTONS", &Avances_data::TUTORIAL_SKILLS, &TUTORIAL_CONTROLLER::tuto_skill, nullptr,
       "\"TUTORIAL_SKILLS\":false"},
      {"Botones.RULETABUTTON", &Avances_data::TUTORIAL_RULETA, &TUTORIAL_CONTROLLER::tuto_ruleta,
       &TUTORIAL_CONTROLLER::hand_rul, "\"TUTORIAL_RULETA\":false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener);
    for (int i = 0; i < 120 && !reachable(c.opener); ++i) h.frames(1);
    ASSERT_TRUE(h.tap(c.opener));
    EXPECT_FALSE(Avances_data::instance->*c.flag);
    EXPECT_NE(stored_avances().find(c.stored), std::string::npos);
    h.seconds(1.4);
    EXPECT_TRUE((tc->*c.bubble)->active_self());
    if (c.hand) {
      EXPECT_TRUE(drawn(tc->*c.hand));
    }
    for (int i = 0; i < 120 && !reachable("Botones.CerrarTienda"); ++i) h.frames(1);
    ASSERT_TRUE(h.tap("Botones.CerrarTienda"));
    EXPECT_FALSE((tc->*c.bubble)->active_self());
    h.seconds(1.5);
  }
}

// Quit before the first victory: the aiming hand goes with the battle, the flag stays, and the
// next start leads the player from the title again.
TEST(TutorialAcrossStarts, AFirstBattleQuitLeavesNoHandAndTheNextStartShowsItAgain) {
  char tmpl[] = "/tmp/tvq-tuto-XXXXXX";
  const std::string dir = mkdtemp(tmpl), path = dir + "/progress.db";
  {
    GameHarness h({path});
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1.0);
    for (const char* b : {"LevelController.Button_ChooseLevels", "LevelController.ActivateLevelElegidoScreen:1",
                          "Botones.PlayLevels"}) {
      ASSERT_TRUE(h.tap(b)) << b;
      h.seconds(0.8);
    }
    h.seconds(0.5);
    ASSERT_TRUE(TUTORIAL_CONTROLLER::instance->Ani_Mano->active_self());
    ASSERT_TRUE(h.tap("Botones.PausedGame"));
    h.seconds(0.5);
    ASSERT_TRUE(h.tap("Botones.OptionsEndPause"));
    h.seconds(1.0);
    EXPECT_FALSE(TUTORIAL_CONTROLLER::instance->Ani_Mano->active_self());
    EXPECT_EQ(TUTORIAL_CONTROLLER::instance->target, "");  // no hand over the title
    EXPECT_TRUE(Avances_data::instance->TUTORIAL_LEVEL);
  }
  GameHarness h({path});
  ASSERT_TRUE(h.until_game_scene());
  h.seconds(1.0);
  EXPECT_EQ(TUTORIAL_CONTROLLER::instance->number, 0);
  EXPECT_EQ(TUTORIAL_CONTROLLER::instance->target, "LevelController.Button_ChooseLevels");
  std::filesystem::remove_all(dir);
}

}  // namespace
