// The foot soldier in a real battle: hits land through the hero's own projectiles on the
// soldier's zones, attacks run on the frame clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "bosses/MiniBoss_control.h"
#include "core/physics.h"
#include "core/ui.h"
#include "enemies/ArmaEnemy.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Fade_Head.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/ShootEnemy.h"
#include "hero/New_Player_Controller.h"
#include "hero/ShootPlayer.h"
#include "skills/Skills_Controller.h"
#include "support/game_harness.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

// Drives soldiers through hits, throws, elements, death and clear-out, and checks the soldier's
// state together with the battle's counters. The fixture stops the grid, so a test knows exactly
// which soldiers stand on the field. Hits are real projectiles spawned on a collider, and an
// attack is brought forward by setting mintime to TimeToAttack and then running frames until the
// wanted phase. A dead soldier's reference must not be used again, so tests that kill keep a Ref
// or copy the values they need beforehand. The helper here counts live, active objects with a
// given component.
template <class T>
int live(GameHarness& h) {
  int n = 0;
  for (auto& o : h.scene().objects())
    if (!o->destroyed() && o->active_in_hierarchy() && o->get_component<T>()) ++n;
  return n;
}

// Owns the game of one test and caches the battle's controllers, which exist only once SetUp has
// started the battle.
struct SoldierField : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  Intanciate_grid* grid = nullptr;

  void SetUp() override {
    h.start_battle(1);
    gc = GameController::instance;
    grid = Intanciate_grid::instance;
    // Only the soldiers a test puts down: the grid stops and its first soldier goes.
    grid->cancel_invokes();
    for (auto& o : h.scene().objects())
      if (o->get_component<Enemigo_Controller>()) o->destroy();
    // The count is set by hand to match the emptied field. From here on soldier() raises it and
    // deaths lower it.
    grid->EnemyCount = 0;
    h.frames(1);
  }

  Enemigo_Controller& soldier(Vec2 at = {300, -400}) {
    GameObject& o = h.scene().spawn("Soldier.0", at);
    grid->EnemyCount += 1;
    h.frames(1);
    return *o.get_component<Enemigo_Controller>();
  }
  // A hero projectile of damage d resting on a zone: the contact comes in the next step.
  void shoot(core::Collider* zone, int d) {
    // Damage comes from the hero's real_magia, so it is set before the projectile is spawned.
    New_Player_Controller::instance->real_magia = d;
    h.scene().spawn("HeroShot.0", zone->game_object().position());
    h.frames(2);
  }
  void head_hit(Enemigo_Controller& e, int d) { shoot(e.head, d); }
  void body_hit(Enemigo_Controller& e, int d) { shoot(e.pecho, d); }
  // Runs frames until the soldier's attack reaches a phase (or a limit).
  void until_phase(Enemigo_Controller& e, int phase, int limit = 600) {
    // Reaching the limit is not reported, so a caller has to check the soldier's state itself. The
    // default of 600 frames is 10 s at 60 frames a second.
    for (int i = 0; i < limit && !(e.Attack && e.states == phase); ++i) h.frames(1);
  }
};

TEST_F(SoldierField, CreationDrawsKindLifeAndCountdown) {
  // Kind, countdown and arm angle are random, so twelve soldiers are checked against the ranges,
  // standing from x = -100 to x = 780.
  for (int i = 0; i < 12; ++i) {
    Enemigo_Controller& e = soldier({float(-100 + 80 * i), -400});
    EXPECT_GE(e.SetArma, 0);
    EXPECT_LT(e.SetArma, 5);
    EXPECT_EQ(e.ARMA_SPR->sprite, e.randomArma[size_t(e.SetArma)]);
    EXPECT_EQ(e.life, GENERAL_INFO::instance->enemy_life);
    EXPECT_EQ(e.damage_fire, e.life / 5);
    EXPECT_EQ(e.general_life, float(e.life));
    EXPECT_GE(e.TimeToAttack, float(grid->min_toattack[1]));
    EXPECT_LT(e.TimeToAttack, float(grid->max_toattack[1]));
    // The countdown is a whole number, with the lower bound included and the upper one not: bounds
    // of 3 and 6 would give 3, 4 or 5.
    EXPECT_EQ(e.TimeToAttack, float(int(e.TimeToAttack)));
    EXPECT_GE(e.rotateArma, -40.0f);
    EXPECT_LE(e.rotateArma, 0.0f);
    EXPECT_EQ(e.rotateArma_1, 160);
    EXPECT_EQ(e.rotateArma_2, 360);
    EXPECT_EQ(e.rotateArma_3, 180);
  }
}

TEST_F(SoldierField, HeadCostsTwiceBodyOnceAndZeroKills) {
  // A head hit takes twice the damage, so 60 - 2 * 10 leaves 40, while the body hit leaves 50. The
  // cases with 20 and 10 life land exactly on 0, which must already kill, and 11 - 10 leaves a
  // soldier alive with 1.
  struct Case {
    bool head;
    int life, d;
    int left;  // life after the hit; at 0 or below the soldier is gone
  } cases[] = {{true, 60, 10, 40}, {false, 60, 10, 50}, {true, 20, 10, 0}, {false, 10, 10, 0}, {false, 11, 10, 1}};
  for (const auto& c : cases) {
    Enemigo_Controller& e = soldier();
    e.life = c.life;
    // The bar's scale is life divided by general_life, so both are set together: 40 left of 60
    // gives about 0.667.
    e.general_life = float(c.life);
    // The Ref turns false once the soldier is gone, whereas e would dangle after a deadly hit.
    core::Ref<GameObject> ref = e.game_object().ref();
    GameObject* bar = e.barra_vida;
    int deaths = gc->enemy_deaths, kills = gc->kills, count = grid->EnemyCount;
    if (c.head)
      head_hit(e, c.d);
    else
      body_hit(e, c.d);
    SCOPED_TRACE(::testing::Message() << "head " << c.head << " life " << c.life << " d " << c.d);
    if (c.left > 0) {
      ASSERT_TRUE(ref);
      EXPECT_EQ(e.life, c.left);
      EXPECT_FLOAT_EQ(bar->local_scale().x, float(c.left) / float(c.life));
      EXPECT_EQ(gc->enemy_deaths, deaths);
      // A survivor is removed and uncounted by hand, so the next case starts from an empty field.
      ref->destroy();
      grid->EnemyCount -= 1;
      h.frames(1);
    } else {
      EXPECT_FALSE(ref);
      EXPECT_EQ(gc->enemy_deaths, deaths + 1);
      EXPECT_EQ(gc->kills, kills + 1);
      EXPECT_EQ(grid->EnemyCount, count - 1);
    }
  }
}

TEST_F(SoldierField, DeathLeavesSpiritExplosionAndShatterAndCountsOnce) {
  Enemigo_Controller& e = soldier({400, -400});
  // Marks place 3 of the grid as taken and ties the soldier to it through number_boolean, so that
  // its death has a place to free.
  grid->grid_ocupado[3] = true;
  e.number_boolean = 3;
  e.life = 5;
  // Container and pieces are fetched before the hit, because e and its ae may not be read after
  // the death.
  GameObject* box = e.ae->ENDCONTENEDOR;
  std::vector<GameObject*> pieces = e.ae->piezas;
  body_hit(e, 5);
  EXPECT_FALSE(grid->grid_ocupado[3]);
  EXPECT_NE(h.scene().find("SoldierDeath"), nullptr);
  EXPECT_NE(h.scene().find("SoldierExplosion"), nullptr);
  // The container stays in the world with the pieces in it, falling, and goes 5 s later.
  ASSERT_FALSE(box->destroyed());
  EXPECT_EQ(box->parent(), nullptr);
  for (GameObject* p : pieces) {
    EXPECT_EQ(p->parent(), box);
    EXPECT_EQ(p->get_component<core::Rigidbody>()->gravity_scale(), 100);
  }
  core::Ref<GameObject> ref = box->ref();
  float y0 = pieces[0]->position().y;
  h.seconds(1);
  EXPECT_LT(pieces[0]->position().y, y0);
  // Together with the second above this makes 5.2 s, just past the container's 5 s.
  h.seconds(4.2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(h.scene().find("SoldierDeath"), nullptr);
}

TEST_F(SoldierField, AHitDuringAnAttackNeitherHurtsNorStopsTheThrow) {
  Enemigo_Controller& e = soldier();
  // Setting mintime to the full countdown makes the attack due at once instead of after the drawn
  // wait.
  e.mintime = e.TimeToAttack;
  until_phase(e, 0);
  ASSERT_TRUE(e.Attack);
  body_hit(e, 5);
  EXPECT_FALSE(e.dañado);
  EXPECT_FALSE(e.Anim->get_bool("daño"));
  // The throw still has to reach phase 2 and leave exactly one projectile in the air.
  until_phase(e, 2);
  EXPECT_EQ(live<ShootEnemy>(h), 1);
}

TEST_F(SoldierField, OnlyTheFirstHitAfterAThrowRestartsTheCountdown) {
  Enemigo_Controller& e = soldier();
  // The long countdown keeps a throw from starting by itself during the first two hits.
  e.TimeToAttack = 50;
  h.seconds(1);
  body_hit(e, 1);
  // The hit helper runs two frames, about 0.033 s, so a restarted countdown stays below 0.05,
  // while an untouched one would read about 1.
  EXPECT_LT(e.mintime, 0.05f);  // restarted
  h.seconds(1);
  body_hit(e, 1);
  EXPECT_GT(e.mintime, 1.0f);  // the second hit before a throw leaves it running
  // A throw clears the mark: the next hit restarts the countdown again.
  h.seconds(0.6);  // the hurt state ends
  e.mintime = e.TimeToAttack;
  until_phase(e, 3);
  while (e.Attack) h.frames(1);
  h.seconds(1);
  body_hit(e, 1);
  EXPECT_LT(e.mintime, 0.05f);
}

// A head hit sets dañado and nothing ends it with time, so even a finished countdown starts no
// attack. A body hit does start the timer that clears it, about half a second later, and the
// overdue attack then begins. The two waits at the end bracket that moment.
TEST_F(SoldierField, AHeadHitHurtLocksUntilABodyHitResetsIt) {
  Enemigo_Controller& e = soldier();
  head_hit(e, 1);
  ASSERT_TRUE(e.dañado);
  e.mintime = e.TimeToAttack;  // the countdown is over
  h.seconds(3);
  EXPECT_FALSE(e.Attack);
  EXPECT_TRUE(e.Anim->get_bool("daño"));
  body_hit(e, 1);
  h.seconds(0.45);
  EXPECT_FALSE(e.Attack);
  h.seconds(0.1);
  EXPECT_FALSE(e.dañado);
  EXPECT_TRUE(e.Attack);
}

TEST_F(SoldierField, HeadHitFlashesTheOverlayOnceAndItFadesASecondLater) {
  Fade_Head* fh = gc->fhead;
  ASSERT_NE(fh, nullptr);
  GameObject& flash = fh->HeadShot->game_object();
  Enemigo_Controller& e = soldier();
  head_hit(e, 1);
  h.seconds(0.3);
  EXPECT_TRUE(fh->activo);
  EXPECT_NEAR(core::ui_alpha(flash), 1.0f, 1e-3);
  // The second hit must not push the end of the overlay back. About 1.07 s after the first hit it
  // has to be off, though only about 0.73 s have passed since the second.
  head_hit(e, 1);  // on show: only the burst plays again
  EXPECT_EQ(fh->is_invoking("EndHeadFade"), true);
  h.seconds(0.7);
  EXPECT_FALSE(fh->activo);
  h.seconds(0.3);
  EXPECT_NEAR(core::ui_alpha(flash), 0.0f, 1e-3);
}

TEST_F(SoldierField, IceDoublesOnlyTheCountdownUnderWayAndSlowsTheArmForGood) {
  Enemigo_Controller& e = soldier();
  float t = e.TimeToAttack;
  e.UpdateElementDaño(true);
  EXPECT_TRUE(e.congelado);
  // Ice doubles the countdown already drawn and divides the arm's three rates by 3: 160 becomes
  // about 53.3, 360 becomes 120 and 180 becomes 60.
  EXPECT_EQ(e.TimeToAttack, 2 * t);
  EXPECT_FLOAT_EQ(e.rotateArma_1, 160.0f / 3);
  e.mintime = e.TimeToAttack;
  // The limit is raised to 1200 frames because the arm now swings at a third of its rate.
  until_phase(e, 3, 1200);
  while (e.Attack) h.frames(1);
  EXPECT_LT(e.TimeToAttack, float(grid->max_toattack[1]));  // drawn afresh, not doubled
  EXPECT_FLOAT_EQ(e.rotateArma_1, 160.0f / 3);
  EXPECT_FLOAT_EQ(e.rotateArma_2, 120.0f);
  EXPECT_FLOAT_EQ(e.rotateArma_3, 60.0f);
}

// Every tick takes 17 life, 12 from damage_fire and 5 more for the ice, whichever chain it belongs
// to. One tick has run by 1.05 s, leaving 983. At 2 s both chains tick, making three and leaving
// 949, and at 3 s they make five and leave 915.
TEST_F(SoldierField, EachElementChainTicksEveryElementTheSoldierCarries) {
  Enemigo_Controller& e = soldier();
  e.life = 1000;
  e.damage_fire = 12;
  e.UpdateElementDaño(false);  // fire: its chain ticks from 1 s
  e.UpdateElementDaño(true);   // ice: a second chain from 2 s
  struct Step {
    double at;
    int life;
  } steps[] = {{1.05, 1000 - 17}, {2.05, 1000 - 3 * 17}, {3.05, 1000 - 5 * 17}};
  double now = 0;
  for (const auto& st : steps) {
    // Only the difference to the previous step is run, so each check falls 0.05 s after a tick.
    h.seconds(st.at - now);
    now = st.at;
    EXPECT_EQ(e.life, st.life) << st.at;
  }
}

TEST_F(SoldierField, ElementKillsNeverBounceAndCountOnce) {
  Skills_Controller::instance->bounceShot = true;
  struct Case {
    bool element;
    int bounces;
  } cases[] = {{true, 0}, {false, 2}};
  for (const auto& c : cases) {
    Enemigo_Controller& e = soldier();
    // With 1 life left, either element alone would kill, so a tick that went on after the first
    // death would count a second one.
    e.life = 1;
    int deaths = gc->enemy_deaths;
    if (c.element) {
      e.UpdateElementDaño(false);
      e.UpdateElementDaño(true);  // frozen and burning: one tick could kill twice
      h.seconds(1.05);
    } else {
      body_hit(e, 5);
    }
    EXPECT_EQ(live<ShootPlayer>(h), c.bounces) << c.element;
    EXPECT_EQ(gc->enemy_deaths, deaths + 1) << c.element;
    // Leftover shots would be counted by live() in the following case.
    h.seconds(5.5);  // the bouncing shots run out
  }
}

TEST_F(SoldierField, ClearOutSparesAMiniBossBodyOnlyForTheBoss) {
  // Each case names a flag of the controller through a member pointer, so one loop can raise three
  // different flags.
  struct Case {
    bool GameController::*flag;
    bool mini_stays_active;
  } cases[] = {{&GameController::Boss_Active, true}, {&GameController::gamedeath, false},
               {&GameController::Victory_active, false}};
  for (const auto& c : cases) {
    Enemigo_Controller& plain = soldier({200, -400});
    Enemigo_Controller& mini = soldier({600, -400});
    mini.mini = true;
    core::Ref<GameObject> plain_ref = plain.game_object().ref(), mini_ref = mini.game_object().ref();
    int deaths = gc->enemy_deaths, kills = gc->kills;
    gc->*c.flag = true;
    h.frames(1);
    // The flag is lowered again after one frame, otherwise it would also clear the soldiers of the
    // next round.
    gc->*c.flag = false;
    EXPECT_FALSE(plain_ref);
    ASSERT_TRUE(mini_ref);
    EXPECT_EQ(mini_ref->active_self(), c.mini_stays_active);
    EXPECT_EQ(gc->enemy_deaths, deaths);
    EXPECT_EQ(gc->kills, kills);
    EXPECT_EQ(grid->EnemyCount, 1);  // only the plain soldier lowered it
    EXPECT_NE(h.scene().find("SoldierExplosion"), nullptr);
    // The mini-boss body outlives the clear-out in each case, so it is removed by hand. A leftover
    // explosion would satisfy the next round's search, hence the wait.
    mini_ref->destroy();
    grid->EnemyCount = 0;
    h.seconds(1);
  }
}

TEST_F(SoldierField, AMiniBossTalkingStopsTheCountdown) {
  Enemigo_Controller& e = soldier();
  GameObject& holder = h.scene().create("mbc");
  auto& mbc = holder.add_component<MiniBoss_control>();
  e.mbc = &mbc;
  mbc.isMiniBossActive = true;
  float before = e.mintime;
  h.seconds(1);
  // Exact equality is meant: not even one frame's time may be added while the mini-boss is active.
  EXPECT_EQ(e.mintime, before);
  mbc.isMiniBossActive = false;
  h.seconds(1);
  EXPECT_GT(e.mintime, 0.9f);
}

}  // namespace
