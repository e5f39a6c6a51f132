// Pictures of the skills in battle for looking at by eye: TVQ_SCREENSHOTS=dir runs them;
// otherwise they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "hero/New_Player_Controller.h"
#include "skills/ActivateSkillBarrier.h"
#include "skills/SkillButton_info.h"
#include "skills/Skills_Controller.h"
#include "skills/Skills_set_info.h"
#include "skills/SoulBarrier.h"
#include "skills/skill_lists.h"
#include "support/game_harness.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

struct SkillPictures : ::testing::Test {
  GameHarness h;
  void SetUp() override {
    // The skip in SetUp also keeps the test body from running, so nothing below needs a folder
    // check of its own.
    if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
    h.until_game_scene();
    h.frames(20);
    for (int k : {3, 4, 2}) {
      // Ownership is written straight into the flags, so no coins or shop visit are needed. Three
      // skills are as many as the slots hold.
      Skills_set_info::instance->Me_Compraron[size_t(k)] = true;
      Skills_set_info::instance->Button_Skill_Activate(k);
    }
    h.start_battle(3);
    // Pending spawns are cancelled before the soldiers are destroyed; the other way round, a late
    // spawn could still walk into the picture.
    Intanciate_grid::instance->cancel_invokes();
    for (auto& o : h.scene().objects())
      if (o->get_component<Enemigo_Controller>()) o->destroy();
    h.seconds(0.6);
    New_Player_Controller::instance->InitializeSkills(100000, 0, 1, 0);
  }
  Enemigo_Controller& soldier(Vec2 at) {
    GameObject& o = h.scene().spawn("Soldier.0", at);
    h.frames(1);
    return *o.get_component<Enemigo_Controller>();
  }
  // The pull is held for two frames before the release, so the game sees the finger at its end
  // point and not only at its start.
  void fire_at(Vec2 canvas_from, Vec2 canvas_to) {
    h.press(canvas_from);
    h.move(canvas_to);
    h.frames(2);
    h.release();
  }
  // A failed assertion here leaves only this helper, but the test is still marked as failed.
  void shot(const std::string& name) { ASSERT_TRUE(testing_support::write_picture(h, name)); }
};

TEST_F(SkillPictures, IceAndFireOnShotsAndSoldiers) {
  Enemigo_Controller& a = soldier({200, -400});
  Enemigo_Controller& b = soldier({600, -400});
  a.TimeToAttack = b.TimeToAttack = 100;
  Skills_Controller::instance->InstantFire(a.PosPiso);
  Skills_Controller::instance->InstantIce(b.PosPiso);
  h.seconds(0.2);
  ASSERT_TRUE(h.tap("SkillButton_info.IceActive"));
  fire_at({700, 420}, {600, 470});
  // The frames after the release decide how far the shot has travelled in the picture.
  h.frames(8);
  shot("skills_ice_fire.png");
}

TEST_F(SkillPictures, SuperShotAndAnEnemyBarrier) {
  Enemigo_Controller& a = soldier({500, -400});
  a.TimeToAttack = 100;
  auto* asb = a.game_object().get_component<ActivateSkillBarrier>();
  // The barrier is raised by hand: the object gives the look and the collider takes the hit, so
  // both are switched on.
  asb->barrier->set_active(true);
  asb->col->set_enabled(true);
  ASSERT_TRUE(h.tap("SkillButton_info.SetActivatePoder:2"));
  fire_at({700, 420}, {600, 470});
  h.frames(10);
  shot("skills_super_enemy_barrier.png");
}

TEST_F(SkillPictures, TheBarrierBreaking) {
  // Skill 0 is not among those equipped in SetUp, so the barrier is raised through the controller
  // and not through a slot.
  Skills_Controller::instance->SetStateSkill(0);
  h.seconds(0.4);
  Skills_Controller::instance->Barrera->get_component<SoulBarrier>()->desapear();
  // Eight frames are about 0.13 s. The barrier is hidden roughly 0.3 s after it breaks, so a much
  // longer wait would photograph an empty spot.
  h.frames(8);
  shot("skills_barrier_breaking.png");
}

}  // namespace
