// Pictures of the mini-boss for looking at by eye: TVQ_SCREENSHOTS=dir runs it; otherwise it is
// skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "bosses/MiniBoss_control.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/NewEnemysController.h"
#include "levelmap/LevelController.h"
#include "support/game_harness.h"

namespace {

struct MiniBossPictures : ::testing::Test {
  testing_support::GameHarness h;
  std::string dir;
  void SetUp() override {
    const char* d = std::getenv("TVQ_SCREENSHOTS");
    if (!d) GTEST_SKIP() << "set TVQ_SCREENSHOTS to a folder to write the pictures";
    dir = d;
  }
  MiniBoss_control* fight(int level) {
    h.start_battle(level);
    GameController* gc = GameController::instance;
    NewEnemysController::instance->CancelAll();
    h.kill_soldiers_until([&] { return bool(gc->miniclone); });
    return gc->miniclone ? gc->miniclone->get_component<MiniBoss_control>() : nullptr;
  }
  void shot(const std::string& name) {
    core::Engine& e = h.engine();
    ASSERT_TRUE(e.renderer()->screenshot(e.build_draw_list(), dir + "/" + name));
  }
};

TEST_F(MiniBossPictures, EachMiniBossSpeaksFightsAndTeleports) {
  for (int k = 1; k <= 8; ++k) {
    MiniBoss_control* mc = fight(20 * (k - 1) + 10);
    ASSERT_TRUE(mc);
    h.seconds(1.5);
    shot("mini" + std::to_string(k) + "_dialogue.png");
    while (GameController::instance->textMini) {
      h.tap("ui_miniboss.Next");
      h.seconds(0.2);
    }
    h.seconds(1.2);
    mc->Teleport();
    h.frames(6);
    shot("mini" + std::to_string(k) + "_teleport.png");
    h.seconds(1.0);
    mc->random_time = 1e6f;
    mc->ec->Anim->set_trigger("super");
    h.frames(20);
    shot("mini" + std::to_string(k) + "_super.png");
    h.seconds(1.5);
    mc->ec->Anim->set_bool("daño", true);
    h.frames(10);
    shot("mini" + std::to_string(k) + "_hurt.png");
    mc->ec->Anim->set_bool("daño", false);
    GameController::instance->lifebosstemporal = 1;
    GameController::instance->ActualizarVidaBoss(1);
    h.seconds(6);
  }
}

TEST_F(MiniBossPictures, TheLevelMapMarksMiniBossLevels) {
  ASSERT_TRUE(h.until_game_scene());
  h.seconds(1.0);
  ASSERT_TRUE(h.tap("LevelController.Button_ChooseLevels"));
  h.seconds(0.7);
  shot("map_minibosses.png");
}

}  // namespace
