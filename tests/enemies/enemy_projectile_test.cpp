// A soldier's thrown weapon against the hero, and the shatter of a weapon.
#include <gtest/gtest.h>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "core/ui.h"
#include "enemies/ArmaEnemy.h"
#include "enemies/End_destroy_pizas.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/ShootEnemy.h"
#include "equipment/Change_Items.h"
#include "equipment/shop_data.h"
#include "hero/New_Player_Controller.h"
#include "support/game_harness.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

struct Throws : ::testing::Test {
  GameHarness h;
  GENERAL_INFO* info = nullptr;
  New_Player_Controller* hero = nullptr;

  // Starts battle 1, then stops the grid's spawning and removes the soldiers already standing, so
  // no stray soldier rolls damage or throws during a test.
  void SetUp() override {
    h.start_battle(1);
    Intanciate_grid::instance->cancel_invokes();
    for (auto& o : h.scene().objects())
      if (o->get_component<Enemigo_Controller>()) o->destroy();
    h.frames(1);
    info = GENERAL_INFO::instance;
    hero = New_Player_Controller::instance;
  }
  // A projectile put down at a point, left to start (and to hit whatever it rests on).
  core::Ref<ShootEnemy> resting_shot(Vec2 at, int kind = 0) {
    GameObject& o = h.scene().spawn("EnemyShot." + std::to_string(kind), at);
    // The Ref pairs the component with its object's token and turns false once the object is gone.
    // The frame that follows may already end the shot, so callers that need it alive must check
    // the result.
    core::Ref<ShootEnemy> s(o.get_component<ShootEnemy>(), o.token());
    h.frames(1);
    return s;
  }
  Vec2 zone(core::Collider* c) { return c->game_object().position(); }
};

TEST_F(Throws, DamageIsTheLatestRollMinusEvasionHeldWithinTenAnd9999) {
  // 16 - 6 gives exactly 10, 16 - 16 and 16 - 500 fall below and are raised to 10, 40 - 15 passes
  // unchanged, and 30000 is cut to 9999.
  struct Case {
    int rolled, evasion, expected;
  } cases[] = {{16, 0, 16}, {16, 6, 10}, {16, 16, 10}, {16, 500, 10}, {40, 15, 25}, {30000, 0, 9999}};
  for (const auto& c : cases) {
    info->enemy_magia_final = c.rolled;
    info->Evasion = c.evasion;
    core::Ref<ShootEnemy> s = resting_shot({0, 300});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CuantoDañoCauso, c.expected) << c.rolled << " - " << c.evasion;
    s->ResesoDaño();
  }
}

TEST_F(Throws, TheDamageIsReadWhenTheProjectileStartsNotAtItsSoldiersRoll) {
  GameObject& so = h.scene().spawn("Soldier.0", {300, -400});
  h.frames(1);
  auto& e = *so.get_component<Enemigo_Controller>();
  // Brings the attack countdown to its end, so the soldier rolls within the loop's 120 frames
  // instead of after its own random wait.
  e.mintime = e.TimeToAttack;
  for (int i = 0; i < 120 && e.states != 1; ++i) h.frames(1);
  ASSERT_EQ(e.states, 1);  // the soldier has rolled; its projectile comes next frame
  int rolled = info->enemy_magia_final;
  info->enemy_magia = 400;
  info->Calculate_a_RandomDamage();  // another soldier's roll in between
  int newer = info->enemy_magia_final;
  // With two equal rolls the test could not tell which one the projectile had read.
  ASSERT_NE(newer, rolled);
  h.frames(2);
  ShootEnemy* shot = h.scene().find_component<ShootEnemy>();
  ASSERT_NE(shot, nullptr);
  // The limits are left out here, so this holds only while the newer roll less the evasion stays
  // between 10 and 9999.
  EXPECT_EQ(shot->CuantoDañoCauso, newer - info->Evasion);
}

TEST_F(Throws, TheHeroLosesTwiceOnTheHeadAndTheShotEnds) {
  struct Case {
    bool head;
    int loss;
  } cases[] = {{true, 40}, {false, 20}};
  for (const auto& c : cases) {
    info->enemy_magia_final = 20;
    info->Evasion = 0;
    // Puts life back to 500 for each case, so the losses do not add up: a damage of 20 leaves 460
    // after a head hit and 480 after a body hit.
    hero->InitializeSkills(500, 0, 100, 0);
    core::Ref<ShootEnemy> shot = resting_shot(zone(c.head ? hero->_head : hero->_body));
    h.frames(1);
    EXPECT_EQ(hero->t_life, 500 - c.loss) << c.head;
    EXPECT_FALSE(shot);
    EXPECT_NE(h.scene().find(hero->Explosion[0]), nullptr);
    h.seconds(0.5);
  }
}

TEST_F(Throws, EvasionBeyondTheDamageStillCostsTen) {
  info->enemy_magia_final = 12;
  info->Evasion = 90;
  hero->InitializeSkills(500, 0, 100, 90);
  resting_shot(zone(hero->_body));
  h.frames(1);
  // 12 - 90 is negative and is raised to the minimum of 10, leaving 490 of 500.
  EXPECT_EQ(hero->t_life, 490);
}

TEST_F(Throws, ItFliesThroughSoldiersAndIsGoneOnceOutOfView) {
  GameObject& so = h.scene().spawn("Soldier.0", {300, -400});
  h.frames(1);
  auto& e = *so.get_component<Enemigo_Controller>();
  int life = e.life;
  core::Ref<ShootEnemy> ref = resting_shot(e.head->game_object().position());
  ASSERT_TRUE(ref);
  ref->rb->set_gravity_scale(0);
  ref->rb->set_velocity({0, 600});  // up through the head zone and out of the top of the view
  // At 600 units a second the shot climbs about 30 units in these frames, starting inside the head
  // zone; it must survive that overlap and cost the soldier nothing.
  h.frames(3);
  ASSERT_TRUE(ref);
  EXPECT_EQ(e.life, life);
  h.seconds(2);
  EXPECT_FALSE(ref);
}

// From each end and the middle of the field, thrown from the soldier's hand along its weapon as a
// throw leaves it, some speed of the soldier's range lands on the hero, and none flies off the top.
TEST_F(Throws, ThrowsFromTheFieldCanReachTheHeroOnTheTower) {
  for (float x : {-150.0f, 350.0f, 850.0f}) {
    GameObject& so = h.scene().spawn("Soldier.0", {x, -400});
    h.frames(1);
    auto& e = *so.get_component<Enemigo_Controller>();
    // Keeps the soldier from throwing by itself, so a hit can only come from the shots spawned
    // below.
    e.TimeToAttack = 1e6f;
    int hits = 0;
    for (float speed = 100; speed <= 500; speed += 40) {
      // Life is refilled before each of the eleven speeds, so any drop below 100000 belongs to the
      // current throw.
      hero->InitializeSkills(100000, 0, 100, 0);
      e.ARMA->set_rotation(-20);  // the middle of the wind-up range
      GameObject& o = h.scene().spawn("EnemyShot.0", e.pos_bala->position());
      o.get_component<ShootEnemy>()->Disparo(-e.pos_init->position(), -e.pos_actual->position(), speed);
      core::Ref<GameObject> ref = o.ref();
      float top = -1e9f;
      // Ends as soon as the shot is gone, or after 300 frames, which is 5 s. The height is sampled
      // before each frame, while the reference is known to be valid.
      for (int f = 0; f < 300 && ref; ++f) {
        top = std::max(top, ref->position().y);
        h.frames(1);
      }
      EXPECT_FALSE(ref) << "still flying after 5 s";
      EXPECT_LT(top, 540.0f) << x << " " << speed;
      if (hero->t_life < 100000) ++hits;
    }
    // One hit among the speeds is enough; the others may fall short or pass over.
    EXPECT_GE(hits, 1) << "from x " << x;
    so.destroy();
    h.frames(1);
  }
}

TEST(Shatter, AWeaponWithoutPiecesStillLetsItsContainerGoAfterFiveSeconds) {
  GameHarness h;
  h.until_game_scene();
  GameObject& owner = h.scene().create("Owner");
  auto& ae = owner.add_component<ArmaEnemy>();
  GameObject& box = h.scene().create("ENDCONTENEDOR", &owner);
  box.add_component<End_destroy_pizas>().set_enabled(false);
  ae.ENDCONTENEDOR = &box;
  h.frames(1);
  ae.Destruido();
  // The box was created as a child of the owner and would go with it. It survives only because
  // Destruido() has already detached it.
  owner.destroy();
  EXPECT_EQ(box.parent(), nullptr);
  core::Ref<GameObject> ref = box.ref();
  // Checking at 4.9 s and again at 5.1 s brackets the five-second limit from both sides.
  h.seconds(4.9);
  EXPECT_TRUE(ref);
  h.seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST(Shatter, ActivameShowsTheHerosWeaponAndShattersAtOnce) {
  GameHarness h;
  h.until_game_scene();
  core::SpriteId pic = h.engine().sprites().find("equip.weapon.3");
  GameObject& icon = h.scene().create("icon");
  icon.add_component<core::UiImage>(pic);
  // Four entries make index 3, the weapon worn, valid; they all point to the same icon, whose
  // picture is the one expected below.
  Change_Items::instance->t_arma.assign(4, &icon);
  shop_data::instance->Tengo_puesto_Arma = 3;
  GameObject& o = h.scene().spawn("WeaponShatter.2", {0, 0});
  auto& ae = *o.get_component<ArmaEnemy>();
  auto& spr = o.add_component<core::SpriteRenderer>();
  // Must be set before the first frame, which is when the component acts on it. The sprite then
  // comes from the hero's weapon 3, although the spawned template is number 2.
  ae.activame = true;
  h.frames(1);
  EXPECT_EQ(ae.spr, &spr);
  EXPECT_EQ(spr.sprite, pic);
  EXPECT_EQ(ae.ENDCONTENEDOR->parent(), nullptr);
  for (auto* rb : ae.rb) EXPECT_EQ(rb->gravity_scale(), 100);
}

}  // namespace
