// Pictures of the mission screen for looking at by eye: TVQ_SCREENSHOTS=dir runs it; otherwise
// it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "levelmap/lc_data.h"
#include "missions/MisionComponets.h"
#include "missions/MisionController.h"
#include "support/game_harness.h"

namespace {

// The assertion sits in a void helper, so a picture that can't be written fails the test but
// returns only from here; the caller goes on to its next picture.
void shot(testing_support::GameHarness& h, const std::string& file) {
  ASSERT_TRUE(testing_support::write_picture(h, file));
}

TEST(ReviewPictures, MissionNoticeAfterAVictory) {
  if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  testing_support::GameHarness h;
  h.start_battle(3);
  GameController& gc = *GameController::instance;
  gc.PointsForNextLevel[3] = 1;
  // Puts the tank count one short of its target, so the single call below completes the mission.
  // It has to come before the winning kill, because the notice needs a claim already waiting.
  MisionController::instance->killed_tank = MisionController::instance->suma_tank - 1;
  MisionComponets::instance->set_kill_tank();
  gc.ActualizarKills(1, false);
  h.seconds(6.0);
  shot(h, "mission_notice.png");
}

// Every state of a row: counting, ready with its claim button, claimed under its marker, locked.
TEST(ReviewPictures, MissionScreenTabsWithRowsInEachState) {
  if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
  testing_support::GameHarness h;
  ASSERT_TRUE(h.until_game_scene());
  MisionController& m = *MisionController::instance;
  for (int level : {10, 20, 30, 40}) lc_data::instance->Ya_Lo_Pase[size_t(level)] = true;
  m.before_claim_mini[0] = m.before_claim_boss[0] = true;
  m.killed_enemy = 12;
  // A count equal to its target gives the ready row, while 12 enemies and 3 tanks leave theirs
  // counting.
  m.killed_arac = m.suma_ara;
  m.killed_tank = 3;
  m.Set_Mini_Misions();
  m.set_boss_misions();
  h.seconds(1.0);
  shot(h, "mission_badge.png");
  ASSERT_TRUE(h.tap("MisionComponets.Open_basic"));
  // A quarter of a second catches the screen partway through opening; the further half second
  // below lets it settle.
  h.seconds(0.25);
  shot(h, "mission_opening.png");
  h.seconds(0.5);
  shot(h, "mission_basic.png");
  ASSERT_TRUE(h.tap("MisionComponets.Open_Middle"));
  shot(h, "mission_strong.png");
  ASSERT_TRUE(h.tap("MisionComponets.Open_pro"));
  shot(h, "mission_pro.png");
}

}  // namespace
