// Pictures of battle states a script cannot reach yet, for looking at by eye:
// TVQ_SCREENSHOTS=dir runs it; otherwise it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "hero/New_Player_Controller.h"
#include "support/game_harness.h"

TEST(ReviewPictures, HeadShotBanner) {
  if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  testing_support::GameHarness h;
  h.start_battle(2);
  h.seconds(0.6);
  GameController::instance->HeatShootCount(true);
  GameController::instance->HeatShootCount(true);
  h.seconds(0.25);
  ASSERT_TRUE(testing_support::write_picture(h, "headshot.png"));
}

TEST(ReviewPictures, ContinueScreen) {
  if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  testing_support::GameHarness h;
  h.start_battle(2);
  h.seconds(1.0);
  New_Player_Controller::instance->InitializeSkills(10, 0, 100, 0);
  New_Player_Controller::instance->DañoPlayer(20, false);
  h.seconds(4.0);
  ASSERT_TRUE(testing_support::write_picture(h, "continue.png"));
}
