// Pictures of battle states a script cannot reach yet, for looking at by eye:
// TVQ_SCREENSHOTS=dir runs it; otherwise it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "hero/New_Player_Controller.h"
#include "support/game_harness.h"

TEST(ReviewPictures, HeadShotBanner) {
  const char* dir = std::getenv("TVQ_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "set TVQ_SCREENSHOTS to a folder to write the pictures";
  testing_support::GameHarness h;
  h.start_battle(2);
  h.seconds(0.6);
  GameController::instance->HeatShootCount(true);
  GameController::instance->HeatShootCount(true);
  h.seconds(0.25);
  core::Engine& e = h.engine();
  ASSERT_TRUE(e.renderer()->screenshot(e.build_draw_list(), std::string(dir) + "/headshot.png"));
}

TEST(ReviewPictures, ContinueScreen) {
  const char* dir = std::getenv("TVQ_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "set TVQ_SCREENSHOTS to a folder to write the pictures";
  testing_support::GameHarness h;
  h.start_battle(2);
  h.seconds(1.0);
  New_Player_Controller::instance->InitializeSkills(10, 0, 100, 0);
  New_Player_Controller::instance->DañoPlayer(20, false);
  h.seconds(4.0);
  core::Engine& e = h.engine();
  ASSERT_TRUE(e.renderer()->screenshot(e.build_draw_list(), std::string(dir) + "/continue.png"));
}
