// Pictures of the foot soldier for looking at by eye: TVQ_SCREENSHOTS=dir runs them; otherwise
// they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/ShootEnemy.h"
#include "hero/New_Player_Controller.h"
#include "support/game_harness.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

// Stages foot soldiers in a level 3 battle and writes what the screen shows to picture files.
// SetUp skips the test when there is no picture folder, otherwise it clears the field so that only
// the soldiers a test places appear. The tests then force countdowns, arm angle, elements or a
// hero shot, let the frame clock run to the wanted moment and call shot().
struct SoldierPictures : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
    h.start_battle(3);
    h.clear_field();
    h.seconds(0.6);
  }
  Enemigo_Controller& soldier(Vec2 at, int kind) {
    GameObject& o = h.scene().spawn("Soldier.0", at);
    // The kind is forced only after the soldier's first frame, so the override below comes last.
    h.frames(1);
    auto& e = *o.get_component<Enemigo_Controller>();
    e.SetArma = kind;  // the weapon of the picture, as if drawn so
    // The sprite has to follow SetArma, or the soldier would show one weapon and hold another.
    e.ARMA_SPR->sprite = e.randomArma[size_t(kind)];
    return e;
  }
  void shot(const std::string& name) { ASSERT_TRUE(testing_support::write_picture(h, name)); }
};

TEST_F(SoldierPictures, MidThrowWithTheWeaponInFlight) {
  New_Player_Controller::instance->InitializeSkills(100000, 0, 100, 0);
  Enemigo_Controller& a = soldier({150, -400}, 2);
  Enemigo_Controller& b = soldier({550, -390}, 0);
  soldier({-150, -395}, 3);
  // A 100 s countdown keeps this soldier from attacking while the picture is set up.
  soldier({750, -400}, 4).TimeToAttack = 100;
  // With its countdown already over, b throws first, so its weapon is in the air while a still
  // swings.
  b.mintime = b.TimeToAttack;
  for (int i = 0; i < 200 && !h.scene().find_component<ShootEnemy>(); ++i) h.frames(1);
  h.seconds(0.3);
  a.mintime = a.TimeToAttack;
  a.rotateArma = -40;
  // Pinning rotateArma at -40, the low end of the drawn range, lets this loop wait for an angle
  // below -30.
  for (int i = 0; i < 200 && !(a.Attack && a.states == 0 && a.initrotate < -30); ++i) h.frames(1);
  ShootEnemy* flying = h.scene().find_component<ShootEnemy>();
  ASSERT_NE(flying, nullptr);
  shot("soldier_throw.png");
}

TEST_F(SoldierPictures, HeadShotWithItsOverlay) {
  Enemigo_Controller& e = soldier({250, -400}, 1);
  soldier({650, -400}, 4).UpdateElementDaño(false);
  soldier({-100, -400}, 0).UpdateElementDaño(true);
  New_Player_Controller::instance->real_magia = 5;
  h.scene().spawn("HeroShot.0", e.head->game_object().position());
  h.seconds(0.3);
  shot("soldier_headshot.png");
}

TEST_F(SoldierPictures, ADeath) {
  Enemigo_Controller& e = soldier({250, -400}, 2);
  soldier({600, -400}, 3);
  e.life = 1;
  New_Player_Controller::instance->real_magia = 5;
  h.scene().spawn("HeroShot.0", e.pecho->game_object().position());
  h.seconds(0.3);
  shot("soldier_death.png");
}

}  // namespace
