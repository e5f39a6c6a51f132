// Pictures of the victory screens for looking at by eye: TVQ_SCREENSHOTS=dir runs it; otherwise
// it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "rewards/freecoins.h"
#include "support/game_harness.h"

namespace {

// A failed ASSERT_TRUE returns only from this helper, so the calling test still goes on to its
// next picture.
void shot(testing_support::GameHarness& h, const std::string& file) {
  ASSERT_TRUE(testing_support::write_picture(h, file));
}

// Level 3 won with `shots` against par 10; `rate` marks it for the rating offer.
void win(testing_support::GameHarness& h, int shots, bool rate = false) {
  h.start_battle(3);
  GameController& gc = *GameController::instance;
  // The result bar fills to par over shots: 10 shots give 1.0, 15 give about 0.67 and 40 give
  // 0.25, one for each grade.
  gc.disparos[3] = 10;
  // With a one-kill bar and no boss or mini-boss, the single kill reported at the end wins the
  // level.
  gc.PointsForNextLevel[3] = 1;
  gc.ActivateBoss[3] = false;
  gc.ActivateMiniBoss[3] = false;
  // Written both ways, so the level's own mark cannot bring up the rating panel in the other
  // pictures.
  Avances_data::instance->GETRATEGAME[3] = rate;
  gc.ResetShoots();
  for (int i = 0; i < shots; ++i) gc.agreeShoot();
  gc.ActualizarKills(1, false);
}

struct Grade {
  int shots;
  const char* file;
};

TEST(ReviewPictures, VictoryPanelAtEachGrade) {
  if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  for (Grade g : {Grade{10, "victory_excellent.png"}, Grade{15, "victory_good.png"}, Grade{40, "victory_bad.png"}}) {
    // A new game for each grade, since stars already won would show on the next panel.
    testing_support::GameHarness h;
    win(h, g.shots);
    h.seconds(6.0);
    shot(h, g.file);
  }
}

TEST(ReviewPictures, VictoryStarBurstsAndGrading) {
  if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  testing_support::GameHarness h;
  win(h, 10);
  h.seconds(1.6);
  shot(h, "victory_grading.png");
  // 3.15 s after the kill: the second star is out by about 3.05 s, the third by 3.55 s.
  h.seconds(1.55);
  shot(h, "victory_bursts.png");
}

TEST(ReviewPictures, VictoryAfterTheLastLevel) {
  if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  testing_support::GameHarness h;
  h.start_battle(160);
  GameController& gc = *GameController::instance;
  gc.PointsForNextLevel[160] = 1;
  gc.ActivateBoss[160] = false;
  gc.ActivateMiniBoss[160] = false;
  Avances_data::instance->GETRATEGAME[160] = false;
  lc_data::instance->maxLevel = 160;
  gc.ActualizarKills(1, false);
  h.seconds(6.0);
  shot(h, "victory_last_level.png");
  ASSERT_TRUE(h.tap("Botones.ENDGAMEPARTIDA"));
  h.seconds(1.0);
  shot(h, "ending_arriving.png");
  // 2.5 s after the tap, when the closing screen has fully arrived.
  h.seconds(1.5);
  shot(h, "ending.png");
}

TEST(ReviewPictures, RatingAndFreeCoinsPanels) {
  if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  testing_support::GameHarness h;
  win(h, 10, true);
  h.seconds(6.0);
  shot(h, "rating.png");
  ASSERT_TRUE(h.tap("rate_game.opening:4"));
  // Time for the rating panel to close and the free coins panel to open.
  h.seconds(0.6);
  shot(h, "free_coins.png");
}

}  // namespace
