// Pictures of the bosses and mini-bosses for looking at by eye: TVQ_SCREENSHOTS=dir runs it; otherwise it is
// skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/MiniBoss_control.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/NewEnemysController.h"
#include "hero/PISO_CONTROLLER.h"
#include "levelmap/LevelController.h"
#include "support/game_harness.h"

namespace {

// Each test gets its own harness; without a picture folder SetUp skips, and the test body never
// runs.
struct MiniBossPictures : ::testing::Test {
  testing_support::GameHarness h;
  void SetUp() override {
    if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  }
  // Reaches the mini-boss by play: starts the battle, calls CancelAll() and then has soldiers
  // killed until miniclone is set. If that never happens the result is null, so a caller must
  // check before using it.
  MiniBoss_control* fight(int level) {
    h.start_battle(level);
    GameController* gc = GameController::instance;
    NewEnemysController::instance->CancelAll();
    h.kill_soldiers_until([&] { return bool(gc->miniclone); });
    return gc->miniclone ? gc->miniclone->get_component<MiniBoss_control>() : nullptr;
  }
  // A failed ASSERT leaves only this helper: the test is marked as failed but goes on to its next
  // picture.
  void shot(const std::string& name) { ASSERT_TRUE(testing_support::write_picture(h, name)); }
};

// Each season's boss on arrival, the dust that warns of a row of spikes hanging from the top while
// the tower is up, and the row itself once most of it has grown.
TEST_F(MiniBossPictures, EachBossAndItsSpikesFromAbove) {
  for (int k = 1; k <= 8; ++k) {
    // Bosses are taken from levels 20, 40 and so on up to 160.
    h.start_battle(20 * k);
    GameController* gc = GameController::instance;
    NewEnemysController::instance->CancelAll();
    ASSERT_TRUE(h.kill_soldiers_until([&] { return gc->Boss_Active; }));
    h.seconds(1.5);
    shot("boss" + std::to_string(k) + ".png");
    core::GameObject& floor = *h.scene().find_any("Floor");
    // Only the height changes; the floor keeps its x.
    floor.set_position({floor.position().x, PISO_CONTROLLER::kTopY});
    h.frames(1);
    BOSSCONTROL_2020& bc = *BOSSCONTROL_2020::instance;
    bc.random = 2;
    bc.Attack();
    bc.atacando = true;
    h.seconds(0.7);
    shot("boss" + std::to_string(k) + "_spikes.png");
    // Counted from the attack, the next picture falls at 0.7 + 0.9 = 1.6 seconds.
    h.seconds(0.9);
    shot("boss" + std::to_string(k) + "_spike_row.png");
    ASSERT_TRUE(h.tap("Botones.PausedGame"));
    h.seconds(0.3);
    ASSERT_TRUE(h.tap("Botones.OptionsEndPause"));
    h.seconds(1.5);
  }
}

TEST_F(MiniBossPictures, EachMiniBossSpeaksFightsAndTeleports) {
  for (int k = 1; k <= 8; ++k) {
    // k = 1 gives level 10 and k = 8 gives 150, ten levels short of the boss of the same number.
    MiniBoss_control* mc = fight(20 * (k - 1) + 10);
    ASSERT_TRUE(mc);
    h.seconds(1.5);
    shot("mini" + std::to_string(k) + "_dialogue.png");
    // The number of pages is not assumed: Next is tapped until textMini clears, with 0.2 seconds
    // between taps.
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
    // Set to 1 first, so the amount of 1 passed next meets the same value whatever the fight has
    // left.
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
