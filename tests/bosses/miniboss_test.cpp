// The mini-boss in the real game: its arrival and dialogue, the fight's teleports and hits, the
// end of the fight and of the level, and the ways a fight is quit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/MiniBoss_control.h"
#include "bosses/ui_miniboss.h"
#include "core/physics.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "hero/New_Player_Controller.h"
#include "support/game_harness.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

struct MiniBossFight : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  MiniBoss_control* mc = nullptr;

  // Level `level` begun with its waves held off, played until its boss or mini-boss comes on.
  void begin(int level) {
    h.start_battle(level);
    gc = GameController::instance;
    NewEnemysController::instance->CancelAll();
    ASSERT_TRUE(h.kill_soldiers_until([&] { return gc->Boss_Active; }));
  }
  void fight(int level) {
    begin(level);
    ASSERT_TRUE(gc->miniclone);
    mc = gc->miniclone->get_component<MiniBoss_control>();
    h.frames(1);  // its first frame: it starts speaking
  }
  ui_miniboss& panel() { return *ui_miniboss::instance; }
  const std::string& line() { return panel().Dialogo->text; }
  // Taps the panel's button through every line; the fight begins.
  void talk_through() {
    for (int i = 0; i < 10 && gc->textMini; ++i) {
      h.seconds(0.8);
      ASSERT_TRUE(h.tap("ui_miniboss.Next"));
    }
    ASSERT_FALSE(gc->textMini);
  }
  Enemigo_Controller& body() { return *mc->ec; }
  // A hero shot dropped on a zone of the mini-boss.
  void hit(core::Collider* zone) {
    h.scene().spawn("HeroShot.0", zone->world_bounds().center());
    h.frames(2);
  }
  int objects_named(const std::string& name) {
    int n = 0;
    for (auto& o : h.scene().objects()) n += o->name() == name && !o->destroyed();
    return n;
  }
  void quit_from_pause() {
    ASSERT_TRUE(h.tap("Botones.PausedGame"));
    ASSERT_TRUE(h.tap("Botones.OptionsEndPause"));
  }
};

TEST_F(MiniBossFight, ItArrivesWithItsWarningAndMusicAndSpeaksWhileTheFieldIsFrozen) {
  fight(10);
  EXPECT_EQ(gc->miniclone->name(), "MiniBoss_1");
  EXPECT_TRUE(gc->Boss_Active);
  EXPECT_EQ(h.count_played("DANGER"), 1);
  EXPECT_TRUE(SOUND_CONTROLLER::instance->au_music[3]->playing());
  EXPECT_TRUE(gc->textMini);
  EXPECT_EQ(New_Player_Controller::instance->states, 10);
  EXPECT_EQ(mc->states, MiniBoss_control::kDialogue);
  EXPECT_EQ(gc->miniclone->position(), Intanciate_grid::instance->Center->position());
  EXPECT_TRUE(panel().list_img_boss[10]->active_in_hierarchy()) << "its own portrait";
  // Typed one character a frame, with its voice.
  const std::string& first = mc->Dialogos[0];
  EXPECT_LT(line().size(), first.size());
  // Paused half way, the line holds where it is; it goes on with the game, and the taps on the
  // pause buttons leave the aim held.
  ASSERT_TRUE(h.tap("Botones.PausedGame"));
  const std::string held = line();
  h.frames(int(first.size()) + 2);
  EXPECT_EQ(line(), held);
  ASSERT_TRUE(h.tap("Botones.Despausar"));
  h.frames(int(first.size()) + 2);
  EXPECT_EQ(line(), first);
  EXPECT_GT(h.count_played("voice"), 3);
  // The hero cannot aim: a full drag fires nothing.
  h.press({700, 420});
  h.move({500, 520});
  h.move({450, 560});
  h.release();
  h.frames(2);
  EXPECT_EQ(gc->shoots_x_play, 0);
  EXPECT_TRUE(h.scene().find_with_tag("shoot_player").empty());
}

TEST_F(MiniBossFight, TheNextButtonRunsThroughTheLinesAndATapAfterTheCloseChangesNothing) {
  fight(10);
  // A tap while a line is still being typed stops it and starts the next.
  h.frames(3);
  ASSERT_TRUE(h.tap("ui_miniboss.Next"));
  EXPECT_EQ(mc->setdia, 2);
  EXPECT_EQ(line().substr(0, 1), mc->Dialogos[1].substr(0, 1));
  h.frames(int(mc->Dialogos[1].size()) + 2);
  EXPECT_EQ(line(), mc->Dialogos[1]);
  Vec2 button = *h.button_centre("ui_miniboss.Next");
  talk_through();
  EXPECT_EQ(New_Player_Controller::instance->states, 0);
  EXPECT_EQ(mc->states, MiniBoss_control::kWaiting);
  EXPECT_EQ(mc->setdia, 0);
  // A second quick tap where the button was, while the panel still slides away.
  EXPECT_FALSE(h.has_button("ui_miniboss.Next"));
  int clicks = h.count_played("click");
  h.click(button);
  h.frames(1);
  EXPECT_FALSE(gc->textMini);
  EXPECT_EQ(mc->setdia, 0);
  EXPECT_EQ(mc->states, MiniBoss_control::kWaiting);
  EXPECT_EQ(h.count_played("click"), clicks);
  h.seconds(1.2);
  EXPECT_FALSE(panel().MiniDialogo->game_object().active_self());
}

TEST_F(MiniBossFight, TeleportsLandInsideTheSoldiersCellsFullyInView) {
  fight(10);
  const auto& cells = Intanciate_grid::instance->grid;
  const float lo = cells.front()->position().x, hi = cells.back()->position().x;
  for (int i = 0; i < 300; ++i) {
    mc->Teleport();
    Vec2 at = gc->miniclone->position();
    ASSERT_GE(at.x, lo);
    ASSERT_LE(at.x, hi);
  }
  h.frames(1);
  for (core::Collider* zone : {body().head, body().pecho}) {
    core::Rect r = zone->world_bounds();
    EXPECT_GE(r.x, -960.0f);
    EXPECT_LE(r.x + r.w, 960.0f);
  }
  EXPECT_GT(objects_named("MiniTeleport"), 0);
}

TEST_F(MiniBossFight, HeadHitsCostFiftyMoreAndFlinchesBringATeleport) {
  fight(10);
  talk_through();
  mc->random_time = 1e6f;  // it waits: hits during its attacks are another case
  New_Player_Controller::instance->real_magia = 100;
  gc->lifebosstemporal = 5000;  // it outlasts every hit here
  const float full = gc->lifebosstemporal;
  hit(body().head);
  EXPECT_FLOAT_EQ(gc->lifebosstemporal, full - 150);
  EXPECT_TRUE(mc->Daño);
  h.seconds(0.6);
  EXPECT_FALSE(mc->Daño);
  hit(body().pecho);
  EXPECT_FLOAT_EQ(gc->lifebosstemporal, full - 250);
  // With one flinch allowed before the jump, the second flinch teleports it.
  h.seconds(0.6);
  mc->countdamages = 1;
  mc->random_teleport = 0;
  Vec2 before = gc->miniclone->position();
  int puffs = objects_named("MiniTeleport");
  hit(body().pecho);
  EXPECT_EQ(mc->random_teleport, 1);
  h.seconds(0.6);
  hit(body().pecho);
  EXPECT_EQ(mc->random_teleport, 0);
  EXPECT_GT(objects_named("MiniTeleport"), puffs);
  EXPECT_NE(gc->miniclone->position(), before);
  // A hit during an attack counts against its life but neither flinches nor counts to a jump.
  h.seconds(0.6);
  mc->EstoyAtacando = true;
  float life = gc->lifebosstemporal;
  hit(body().pecho);
  EXPECT_FLOAT_EQ(gc->lifebosstemporal, life - 100);
  EXPECT_FALSE(mc->Daño);
  EXPECT_EQ(mc->random_teleport, 0);
}

TEST_F(MiniBossFight, ItWaitsThenAttacksWithThrowsOrABorrowedPatternLockingOutTheNextSuper) {
  fight(10);
  talk_through();
  std::set<uint64_t> throws;
  bool teleported = false;
  // Attacks are drawn at random: a minute sees both kinds.
  for (int f = 0; f < 60 * 60 && !(teleported && !throws.empty() && h.count_played("attack") > 0); ++f) {
    h.frames(1);
    for (GameObject* o : h.scene().find_with_tag("_shootEnemy")) throws.insert(o->id());
    teleported = teleported || objects_named("MiniTeleport") > 0;
    if (New_Player_Controller::instance->t_life < 40) New_Player_Controller::instance->t_life = 1000;
  }
  EXPECT_TRUE(teleported);
  EXPECT_FALSE(throws.empty()) << "it throws after its jumps";
  EXPECT_GT(h.count_played("attack"), 0) << "a super attack borrows a boss pattern";
  // Within three seconds of a super attack an attack sequence makes no jump.
  mc->superattack = true;
  mc->EstoyAtacando = false;
  int puffs = objects_named("MiniTeleport");
  mc->start_sequence(mc->attacking());
  EXPECT_FALSE(mc->EstoyAtacando);
  EXPECT_EQ(objects_named("MiniTeleport"), puffs);
}

TEST_F(MiniBossFight, TheKillingHitEndsTheFightOnceAndTheNextLevelIsOrdinary) {
  fight(10);
  talk_through();
  New_Player_Controller::instance->real_magia = 100;
  gc->lifebosstemporal = 50;
  mc->countdamages = 1;
  mc->random_teleport = 1;  // this hit would make it jump
  int puffs = objects_named("MiniTeleport");
  // Two shots in the same step: the first beats it, the second finds the fight over.
  const Vec2 at = body().pecho->world_bounds().center();
  h.scene().spawn("HeroShot.0", at);
  h.scene().spawn("HeroShot.0", at);
  h.frames(2);
  EXPECT_EQ(objects_named(gc->MINIEXPLOSION), 1);
  EXPECT_TRUE(gc->BOSSDEATH_ENDGAME);
  EXPECT_FALSE(gc->Boss_Active);
  EXPECT_FALSE(gc->miniclone);
  EXPECT_EQ(objects_named("MiniTeleport"), puffs) << "a beaten mini-boss does not jump";
  EXPECT_EQ(gc->met_mini_bosses(), std::vector<std::string>{"MiniBoss_1"});
  h.seconds(6);
  EXPECT_TRUE(gc->Victory_active);
  EXPECT_EQ(SOUND_CONTROLLER::instance->sonando, 1);
  // Beaten again: it is listed once.
  fight(10);
  talk_through();
  gc->lifebosstemporal = 50;
  hit(body().pecho);
  EXPECT_EQ(gc->met_mini_bosses().size(), 1u);
  // The level after it has soldiers and no mini-boss, and starts with the field thawed even if a
  // dialogue had been left up.
  h.seconds(6);
  gc->textMini = true;
  h.start_battle(11);
  h.seconds(8);
  EXPECT_FALSE(gc->Boss_Active);
  EXPECT_FALSE(gc->textMini);
  EXPECT_GT(Intanciate_grid::instance->enemy_activados, 0);
  EXPECT_EQ(New_Player_Controller::instance->states, 0);
}

TEST_F(MiniBossFight, QuittingFromPauseEndsItOnceAfterABossWasBeatenAndFreesTheNextLevel) {
  // A boss fight first leaves the boss controller with an earlier level and a freed boss.
  begin(20);
  h.seconds(1);
  BOSSCONTROL_2020::instance->Death();
  h.seconds(8);
  ASSERT_FALSE(gc->bossclone);

  // Quit in the middle of the dialogue: the panel goes, the field thaws at the next start.
  fight(30);
  ASSERT_TRUE(gc->textMini);
  quit_from_pause();
  EXPECT_FALSE(gc->textMini);
  EXPECT_FALSE(BOSSCONTROL_2020::instance->is_invoking("ENDBOSSTIME")) << "no boss to remove";
  h.seconds(3);
  EXPECT_FALSE(gc->Boss_Active);
  EXPECT_FALSE(gc->miniclone);
  EXPECT_FALSE(panel().MiniDialogo->game_object().active_self());
  EXPECT_EQ(SOUND_CONTROLLER::instance->sonando, 0);

  // Quit in the fight: ended once, then the mini-boss level plays again from the start.
  fight(30);
  talk_through();
  quit_from_pause();
  h.seconds(3);
  EXPECT_FALSE(gc->Boss_Active);
  EXPECT_FALSE(gc->miniclone);
  fight(30);
  EXPECT_TRUE(gc->textMini);
  EXPECT_EQ(gc->miniclone->name(), "MiniBoss_2");
}

TEST_F(MiniBossFight, ABossQuitFromPauseIsEndedOnce) {
  begin(20);
  quit_from_pause();  // the pause's quit and the end of the battle both ask to end the fight
  int pending = 0;
  for (auto& c : h.engine().scheduler().delayed_calls())
    pending += !c.cancelled && c.name == "ENDBOSSTIME";
  EXPECT_EQ(pending, 1);
}

}  // namespace
