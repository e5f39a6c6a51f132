// Missions in the real game: kills counted from the enemies' own deaths, the mission screen and
// its claims through its buttons, the badge, the victory notice, and what a restart keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/GameController.h"
#include "core/draw.h"
#include "core/tween.h"
#include "core/ui.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/aracnide.h"
#include "enemies/enemy_1.h"
#include "enemies/tank.h"
#include "hero/New_Player_Controller.h"
#include "levelmap/lc_data.h"
#include "missions/MisionComponets.h"
#include "missions/MisionController.h"
#include "rewards/freecoins.h"
#include "screens/Botones.h"
#include "support/game_harness.h"
#include "../save/save_support.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

MisionController& mc() { return *MisionController::instance; }
MisionComponets& ui() { return *MisionComponets::instance; }
bool badge() { return ui().ALERTA->active_self(); }
bool active(GameObject* o) { return o && o->active_in_hierarchy(); }
// Whether a finger at the button's centre would reach it.
bool reachable(GameHarness& h, const std::string& name) {
  auto at = h.button_centre(name);
  if (!at) return false;
  GameObject* target = core::ui_event_target(core::ui_hit(h.scene(), *at));
  return target && target->name() == name;
}

// A hero projectile resting on the enemy: the contact comes in the next step.
void shoot(GameHarness& h, GameObject& at, Vec2 offset = {}) {
  New_Player_Controller::instance->real_magia = 1000;
  h.scene().spawn("HeroShot.0", at.position() + offset);
  h.frames(2);
}

// Level n begun with a one-kill bar and an empty field, then won: the victory sequence runs out.
void win(GameHarness& h, int level, const std::function<void()>& before_the_kill = {}) {
  h.start_battle(level);
  GameController& gc = *GameController::instance;
  gc.PointsForNextLevel[size_t(level)] = 1;
  h.clear_field();
  if (before_the_kill) before_the_kill();
  gc.ActualizarKills(1, false);
  // On a mini-boss level the kills only bring it on: the victory comes with its last hit.
  if (gc.Boss_Active && gc.miniclone) {
    h.frames(1);
    gc.ActualizarVidaBoss(int(gc.lifebosstemporal) + 1);
  }
  h.seconds(7.0);
}

TEST(MissionCounts, EveryKindOfKillCountsTowardItsOwnMissionAndIsStored) {
  GameHarness h;
  h.start_battle(8);
  h.clear_field();
  h.frames(1);
  GameObject& soldier = h.scene().spawn("Soldier.0", {300, -400});
  h.frames(1);
  shoot(h, soldier.get_component<Enemigo_Controller>()->head->game_object());
  for (const char* kind : {"Bird", "Spider", "Tank"}) {
    GameObject& o = h.scene().spawn(kind, {400, 0});
    h.frames(1);
    if (auto* b = o.get_component<enemy_1>()) b->life = 1;
    if (auto* s = o.get_component<aracnide>()) s->life = 1;
    if (auto* t = o.get_component<tank>()) t->life = 1;
    shoot(h, o, o.get_component<tank>() ? Vec2{-40, 0} : Vec2{});
  }
  EXPECT_EQ(mc().killed_enemy, 1);
  EXPECT_EQ(mc().killed_bird, 1);
  EXPECT_EQ(mc().killed_arac, 1);
  EXPECT_EQ(mc().killed_tank, 1);
  auto stored = save_test::parsed(h.store(), "misiondata");
  EXPECT_EQ(stored["killed_enemy"], 1);
  EXPECT_EQ(stored["killed_bird"], 1);
  EXPECT_EQ(stored["killed_arac"], 1);
  EXPECT_EQ(stored["killed_tank"], 1);
}

struct Title : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1.0);
  }
  void open(const char* tab = nullptr) {
    ASSERT_TRUE(h.tap("MisionComponets.Open_basic"));
    h.seconds(0.6);
    if (tab) {
      ASSERT_TRUE(h.tap(tab));
    }
  }
};

TEST_F(Title, CountingStopsAtTheTargetWhichCompletesTheMissionAndLightsTheBadge) {
  mc().suma_ara = 50;
  mc().killed_arac = 48;
  ui().set_kill_aracnide();
  EXPECT_FALSE(mc().checklist_basic[1]);
  EXPECT_FALSE(badge());
  ui().set_kill_aracnide();  // the 50th
  EXPECT_TRUE(mc().checklist_basic[1]);
  EXPECT_TRUE(badge());
  ui().set_kill_aracnide();  // the 51st is not counted
  EXPECT_EQ(mc().killed_arac, 50);
  open();
  EXPECT_EQ(ui().ara->text, "DEFEAT ARACNIDES  50/50");
  EXPECT_TRUE(h.has_button("MisionComponets.OpenChestMision:1"));
  EXPECT_FALSE(active(ui().list_close_basic[1]));
  EXPECT_FALSE(h.has_button("MisionComponets.ChestMisionCoins:0"));  // not done: its lock shows
  EXPECT_TRUE(active(ui().list_close_basic[0]));
}

// The foot-soldier mission gives coins: the claim opens the free-coins panel, the target grows
// to its highest and then stays there; the badge goes only once no other claim is waiting.
TEST_F(Title, ClaimsRaiseTheTargetToItsHighestAndTheBadgeGoesWithTheLastGift) {
  mc().suma_enemy = 240;
  mc().killed_enemy = 239;
  ui().set_kill_enemy();
  mc().suma_bird = 10;
  mc().killed_bird = 9;
  ui().set_kill_bird();
  open();
  const int coins = GameController::instance->Coins;
  ASSERT_TRUE(h.tap("MisionComponets.ChestMisionCoins:0"));
  EXPECT_EQ(mc().suma_enemy, 250);
  EXPECT_EQ(mc().killed_enemy, 0);
  EXPECT_FALSE(mc().checklist_basic[0]);
  EXPECT_EQ(ui().enemy->text, "DEFEAT ENEMYS  0/250");
  EXPECT_FALSE(h.has_button("MisionComponets.ChestMisionCoins:0"));
  EXPECT_TRUE(badge()) << "on until the gift is taken";
  h.seconds(0.6);
  const int offered = freecoins::instance->count;
  EXPECT_GE(offered, 50);
  EXPECT_LT(offered, 120);
  ASSERT_TRUE(h.tap("freecoins.Confirm"));
  EXPECT_EQ(GameController::instance->Coins, coins + offered);
  EXPECT_TRUE(badge()) << "the bird mission still waits";
  auto stored = save_test::parsed(h.store(), "misiondata");
  EXPECT_EQ(stored["suma_enemy"], 250);
  EXPECT_EQ(stored["killed_enemy"], 0);

  h.seconds(0.6);  // the coin panel fades away
  ASSERT_TRUE(h.tap("MisionComponets.CloseMisions"));
  h.seconds(1.0);
  mc().killed_enemy = 249;
  ui().set_kill_enemy();
  open();
  ASSERT_TRUE(h.tap("MisionComponets.ChestMisionCoins:0"));
  EXPECT_EQ(mc().suma_enemy, 250) << "the highest target repeats";
  EXPECT_EQ(mc().killed_enemy, 0);
  mc().checklist_basic[3] = false;  // the birds' claim taken elsewhere
  h.seconds(0.6);
  ASSERT_TRUE(h.tap("freecoins.Confirm"));
  EXPECT_FALSE(badge());
}

TEST_F(Title, TheScreenOpensOnItsBasicTabSwitchesTabsAndCloses) {
  const int opened = h.count_played("OpenMision"), tabs = h.count_played("selectinvent");
  open("MisionComponets.Open_pro");
  EXPECT_EQ(h.count_played("OpenMision"), opened + 1);
  EXPECT_EQ(ui().Tittle->text, "PRO MISSIONS");
  EXPECT_TRUE(active(ui().pro_conjunto));
  EXPECT_FALSE(active(ui().basic_conjunto));
  EXPECT_TRUE(ui().pro_act->enabled());
  EXPECT_FALSE(ui().basic_act->enabled());
  ASSERT_TRUE(h.tap("MisionComponets.Open_Middle"));
  EXPECT_EQ(ui().Tittle->text, "STRONG MISSIONS");
  EXPECT_TRUE(active(ui().middle_conjunto));
  EXPECT_FALSE(h.has_button("Botones.ITEMBUTTONS")) << "the title is held under the screen";
  // Opening it while it is open only goes back to the basic tab.
  ASSERT_TRUE(h.tap("MisionComponets.Open_basic"));
  EXPECT_EQ(ui().Tittle->text, "BASIC MISSIONS");
  EXPECT_EQ(h.count_played("OpenMision"), opened + 1);
  EXPECT_EQ(h.count_played("selectinvent"), tabs + 3);
  ASSERT_TRUE(h.tap("MisionComponets.CloseMisions"));
  h.seconds(0.45);
  EXPECT_TRUE(ui().OpenMision);
  h.seconds(0.1);
  EXPECT_FALSE(ui().OpenMision);
  EXPECT_FALSE(ui().PanelMisiones->active_self());
  EXPECT_TRUE(h.has_button("Botones.ITEMBUTTONS"));
  EXPECT_TRUE(h.has_button("MisionComponets.Open_basic"));
}

// Level 30 won in a real victory: its mini-boss mission completes at the end of the sequence,
// after the notice was decided, so this victory shows none; the claim is taken once.
TEST(MissionLevels, AMiniBossMissionCompletesWithItsVictoryAndIsClaimedOnce) {
  GameHarness h;
  int notices = 0;
  win(h, 30, [&] { notices = h.count_played("notify"); });
  EXPECT_TRUE(mc().checklist_minibosses[1]);
  EXPECT_TRUE(badge());
  EXPECT_EQ(h.count_played("notify"), notices);
  EXPECT_FALSE(active(ui().Aviso));
  EXPECT_EQ(ui().text_mini[1]->text, "WIN LEVEL 30  1/1");

  ASSERT_TRUE(h.tap("Botones.ENDGAMEPARTIDA"));
  h.seconds(1.5);
  ASSERT_TRUE(h.tap("MisionComponets.Open_basic"));
  h.seconds(0.6);
  ASSERT_TRUE(h.tap("MisionComponets.Open_Middle"));
  const std::string claim = "MisionComponets.OpenChestMisionMIddleBasic:1";
  ASSERT_TRUE(h.tap(claim));
  EXPECT_TRUE(mc().before_claim_mini[1]);
  EXPECT_TRUE(active(ui().list_complete_mini[1]));
  EXPECT_FALSE(reachable(h, claim)) << "the claimed marker lies over it";
  // However the button is reached again, nothing more is taken or stored.
  h.store().delete_key("misiondata");
  ui().list_claim_mini[1]->get_component<core::UiButton>()->click();
  ui().OpenChestMisionMIddleBasic(1);
  EXPECT_FALSE(h.store().has_key("misiondata"));
  // A claim for a mission not done, or outside the tier, takes nothing either.
  ui().OpenChestMisionMiddleDorado(2);
  ui().OpenChestMisionPRO(8);
  ui().ChestMisionCoins(-1);
  EXPECT_FALSE(mc().before_claim_mini[2]);
  EXPECT_FALSE(h.store().has_key("misiondata"));
}

// A victory with a claim already waiting brings the notice; the next level sends it away.
TEST(MissionLevels, TheNoticeSlidesInAfterAVictoryWithAClaimWaitingAndLeavesWithTheNextLevel) {
  GameHarness h;
  int notices = 0;
  win(h, 3, [&] {
    mc().killed_tank = mc().suma_tank - 1;
    ui().set_kill_tank();
    notices = h.count_played("notify");
  });
  EXPECT_EQ(h.count_played("notify"), notices + 1);
  ASSERT_TRUE(active(ui().Aviso));
  EXPECT_FLOAT_EQ(ui().Aviso->get_component<core::UiRect>()->anchored_position.y, 0.0f);
  core::Rect r = ui().Aviso->get_component<core::UiRect>()->canvas_rect();
  EXPECT_GE(r.x, 0.0f);
  EXPECT_LE(r.x + r.w, 120.0f) << "left of the victory panel";
  EXPECT_LE(r.y + r.h, 720.0f);
  ASSERT_TRUE(h.tap("Botones.PlayLevels"));
  h.seconds(0.6);
  EXPECT_FLOAT_EQ(ui().Aviso->get_component<core::UiRect>()->anchored_position.y, -200.0f);
  EXPECT_TRUE(active(ui().Aviso));
  h.seconds(0.45);
  EXPECT_FALSE(active(ui().Aviso));
  EXPECT_FALSE(active(ui().padreaviso));
}

// What a restart keeps, and what it holds to the ranges of the record: a count above its target
// (an older record, or one written by hand) completes the mission as soon as it is read.
TEST(MissionStore, ARestartKeepsCountsTargetsAndClaimsAndCompletesACountAboveItsTarget) {
  save_test::TempDir dir;
  const std::string file = dir.file();
  {
    auto h = save_test::boot(file);
    mc().suma_bird = 30;
    ui().set_kill_bird();
    ui().set_kill_bird();
    mc().before_claim_boss[2] = true;
    ui().set_kill_enemy();
  }
  {
    auto h = save_test::boot(file);
    EXPECT_EQ(mc().suma_bird, 30);
    EXPECT_EQ(mc().killed_bird, 2);
    EXPECT_EQ(mc().killed_enemy, 1);
    EXPECT_TRUE(mc().before_claim_boss[2]);
    EXPECT_EQ(ui().bird->text, "DEFEAT BIRDS  2/30");
    EXPECT_FALSE(badge());
  }
  save_test::seed(file, [](platform::SqliteStore& s) {
    auto rec = save_test::parsed(s, "misiondata");
    rec["suma_tank"] = 10;
    rec["killed_tank"] = 15;
    rec["killed_arac"] = -3;
    rec["suma_ara"] = 0;
    rec["suma_enemy"] = 9999;
    s.set_string("misiondata", rec.dump());
  });
  auto h = save_test::boot(file);
  EXPECT_TRUE(mc().checklist_basic[2]);
  EXPECT_EQ(ui().tank->text, "DEFEAT TANKS  15/10");
  EXPECT_TRUE(badge());
  EXPECT_EQ(mc().killed_arac, 0);
  EXPECT_GE(mc().suma_ara, 1);
  EXPECT_LE(mc().suma_enemy, MisionController::kTop[0]);
  EXPECT_FALSE(mc().checklist_basic[0]);
  EXPECT_FALSE(mc().checklist_basic[1]);
}

}  // namespace
