// Pictures of birds, spiders and tanks for looking at by eye: TVQ_SCREENSHOTS=dir runs them;
// otherwise they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "enemies/aracnide.h"
#include "enemies/enemy_1.h"
#include "enemies/tank.h"
#include "hero/New_Player_Controller.h"
#include "support/game_harness.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

// Places birds, spiders, tanks and explosions in a cleared level 8 battle and writes pictures of
// chosen moments. SetUp skips without a picture folder. The tests spawn by name, set state flags
// directly, run the clock to the pose they want and then call shot().
struct WavePictures : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
    h.start_battle(8);
    h.clear_field();
    New_Player_Controller::instance->InitializeSkills(100000, 0, 100, 0);
    h.seconds(0.6);
  }
  // The named object must carry a T, since the component is dereferenced unchecked. One frame runs
  // before it is handed out.
  template <class T>
  T& spawn(const char* name, Vec2 at) {
    GameObject& o = h.scene().spawn(name, at);
    h.frames(1);
    return *o.get_component<T>();
  }
  void shot(const std::string& name) { ASSERT_TRUE(testing_support::write_picture(h, name)); }
};

TEST_F(WavePictures, BirdsFlyingAndFrozen) {
  spawn<enemy_1>("Bird", {300, 250});
  spawn<enemy_1>("Bird", {500, 0});
  spawn<enemy_1>("Bird", {100, -150}).iceando = true;
  h.seconds(0.4);
  shot("wave_birds.png");
}

TEST_F(WavePictures, SpiderHangingCrouchingAndLeaping) {
  aracnide& a = spawn<aracnide>("Spider", {-550, 620});
  h.seconds(0.5);
  // Held on its thread a while: the leap waits as it does during the mini-boss's dialogue.
  GameController::instance->textMini = true;
  // The flag only has to be up during this call, which is where the leap is put on hold.
  a.ActivateAttack();
  GameController::instance->textMini = false;
  h.frames(1);
  shot("wave_spider_hang.png");
  while (h.engine().clock().now() < a.leap_due() - 0.2) h.frames(1);
  // The crouch comes just before the leap, so the picture is taken about 0.2 s ahead of
  // leap_due().
  shot("wave_spider_crouch.png");
  while (!a.attacking) h.frames(1);
  h.seconds(0.3);
  shot("wave_spider_leap.png");
}

TEST_F(WavePictures, TanksDrivingBurningAndFrozen) {
  tank& a = spawn<tank>("Tank", {500, 0});
  tank& b = spawn<tank>("Tank", {100, 0});
  // Raising the flag gives the burning look without Fireandome(), which would also take life.
  b.fireando = true;
  h.seconds(0.5);
  shot("wave_tank_burning.png");
  // Fire is cleared before ice is set, so the second picture shows one state only.
  b.fireando = false;
  b.iceando = true;
  a.game_object().set_position({800, a.game_object().position().y});
  h.seconds(0.3);
  shot("wave_tank_frozen.png");
}

TEST_F(WavePictures, Explosions) {
  h.scene().spawn("WaveExplosion", {200, 0});
  h.scene().spawn("TankExplosion", {500, -200});
  h.scene().spawn("WaveHit", {-200, 100});
  // All three start in the same frame, so the picture catches each at the same age of 0.12 s.
  h.seconds(0.12);
  shot("wave_explosions.png");
}

}  // namespace
