// Pictures of the level map for looking at by eye: TVQ_SCREENSHOTS=dir runs it; otherwise it is
// skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "levelmap/LevelController.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "support/game_harness.h"

namespace {

struct MapPictures : ::testing::Test {
  testing_support::GameHarness h;
  void SetUp() override {
    // Skipping in the set-up keeps the test body from running, and doing it first saves bringing
    // up the game scene.
    if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1.0);
  }
  // Levels 1..last won, with stars cycling 3, 2, 1 and bars to match.
  void won_up_to(int last) {
    GameController& gc = *GameController::instance;
    for (int level = 1; level <= last; ++level) {
      // Must come before the result is recorded, because UpdatearStatsLevels files it under
      // gc->level.
      gc.level = level;
      // Level 1 gets 2 stars, level 2 gets 1 and level 3 gets 3, then it repeats; the bars are
      // 0.75, 0.55 and 0.95.
      int stars = 3 - (level % 3);
      LevelController::instance->UpdatearStatsLevels(0.35f + 0.2f * float(stars), stars);
      LevelController::instance->DesbloquearLevel(level);
    }
  }
  void shot(const std::string& name) { ASSERT_TRUE(testing_support::write_picture(h, name)); }
};

TEST_F(MapPictures, SeasonOne) {
  won_up_to(6);
  // Level 9 is still locked after six wins, so the picture shows a gift mark together with a lock.
  Avances_data::instance->GetGifSkill[9] = true;
  Avances_data::instance->GetGifSkill[160] = true;
  ASSERT_TRUE(h.tap("LevelController.Button_ChooseLevels"));
  h.seconds(0.7);
  shot("map_season1.png");
}

TEST_F(MapPictures, SeasonEight) {
  // Opens level 147, so the map comes up on season 8, levels 141 to 160, with won and locked
  // levels side by side.
  won_up_to(146);
  Avances_data::instance->GetGifSkill[143] = true;
  Avances_data::instance->GetGifSkill[148] = true;
  Avances_data::instance->GetGifSkill[160] = true;
  ASSERT_TRUE(h.tap("LevelController.Button_ChooseLevels"));
  h.seconds(0.7);
  shot("map_season8.png");
}

TEST_F(MapPictures, PopupOfAWonLevel) {
  won_up_to(6);
  ASSERT_TRUE(h.tap("LevelController.Button_ChooseLevels"));
  h.seconds(0.7);
  // Level 5 was won with 3 - 5 % 3 = 1 star and a bar of 0.55.
  ASSERT_TRUE(h.tap("LevelController.ActivateLevelElegidoScreen:5"));
  h.seconds(0.5);
  shot("map_popup_won.png");
}

TEST_F(MapPictures, PopupOfAnUnwonLevel) {
  won_up_to(6);
  ASSERT_TRUE(h.tap("LevelController.Button_ChooseLevels"));
  h.seconds(0.7);
  // Level 7 follows the last won level, so it opens, but it has no result to show.
  ASSERT_TRUE(h.tap("LevelController.ActivateLevelElegidoScreen:7"));
  h.seconds(0.5);
  shot("map_popup_unwon.png");
}

}  // namespace
