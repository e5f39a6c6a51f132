// Pictures of the wheel, its chests, the skill gift and the mission chests for looking at by eye:
// TVQ_SCREENSHOTS=dir runs it; otherwise it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle/GameController.h"
#include "rewards/Avances_data.h"
#include "rewards/Ruleta_Controller.h"
#include "support/game_harness.h"

namespace {

// Skipping in SetUp keeps the test body from running, so the null harness is never used when no
// picture folder is set.
struct RewardPictures : ::testing::Test {
  std::unique_ptr<testing_support::GameHarness> h;
  void SetUp() override {
    if (!testing_support::picture_folder()) GTEST_SKIP() << testing_support::kNoPictureFolder;
    h = std::make_unique<testing_support::GameHarness>();
    ASSERT_TRUE(h->until_game_scene());
    h->seconds(1.0);
  }
  void shot(const std::string& name) { ASSERT_TRUE(testing_support::write_picture(*h, name)); }
};

TEST_F(RewardPictures, ChestsOpeningAndMissionChests) {
  ASSERT_TRUE(h->tap("Botones.RULETABUTTON"));
  h->seconds(1.2);
  ASSERT_TRUE(h->tap("Ruleta_Controller.Activar_ruelta"));
  // Long enough for the spin to end. The claim below needs a chest and not coins, which the
  // tutorial's first spin gives by stopping on sector 4.
  h->seconds(4.5);
  shot("wheel_chest.png");
  ASSERT_TRUE(h->tap("Ruleta_Controller.Reclamo"));
  // Eight frames, about 0.13 s, catch the chest while it opens; half a second later it would be
  // gone.
  h->frames(8);
  shot("wheel_chest_open.png");
  h->seconds(1.0);
  Ruleta_Controller& rc = *Ruleta_Controller::instance;
  for (int tier = 0; tier < 3; ++tier) {
    if (tier == 0) rc.SET_GIF_MISION_BASIC();
    if (tier == 1) rc.SET_GIF_MISION_MIDDLE();
    if (tier == 2) rc.SET_GIF_MISION_PRO();
    h->seconds(0.6);
    shot("mission_chest_" + std::to_string(tier) + ".png");
    // Switched off without a claim so the next picture shows only its own chest; the tiers use
    // entries 4, 5 and 6.
    rc.CofreAnim[size_t(4 + tier)]->set_active(false);
  }
}

TEST_F(RewardPictures, SkillGiftOfferedAndTaken) {
  h->start_battle(5);
  h->seconds(0.8);
  shot("gift.png");
  ASSERT_TRUE(h->tap("Ads.ShowRewardedCofre"));
  for (int i = 0; i < 600 && h->ads().showing(); ++i) h->frames(1);
  // Only a few frames, as the taken gift soon leaves the screen.
  h->frames(6);
  shot("gift_taken.png");
}

TEST_F(RewardPictures, MapWithGiftMarks) {
  ASSERT_TRUE(h->tap("LevelController.Button_ChooseLevels"));
  h->seconds(0.7);
  shot("map_gifts.png");
}

}  // namespace
