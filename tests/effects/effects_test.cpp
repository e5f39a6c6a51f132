// The effect templates the game spawns: each shows at once, plays out on its own and leaves
// nothing behind.
#include <gtest/gtest.h>

#include "core/scene.h"
#include "support/game_harness.h"

namespace {

TEST(Effects, EachShowsPlaysOutAndLeavesNothingBehind) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.until_game_scene());
  h.frames(2);
  const size_t resting = h.scene().objects().size();
  for (const char* name : {"Impact.0", "Impact.14", "HeroDeath", "SoldierExplosion", "SoldierDeath",
                           "coin_particle_compra", "exploCoins", "WaveHit", "WaveExplosion", "TankExplosion"}) {
    SCOPED_TRACE(name);
    core::Ref<core::GameObject> fx = h.scene().spawn(name, {100, 0}).ref();
    h.frames(1);
    EXPECT_TRUE(fx);
    EXPECT_GT(h.scene().objects().size(), resting);
    h.seconds(1.5);
    EXPECT_FALSE(fx);
    EXPECT_EQ(h.scene().objects().size(), resting);
  }
}

}  // namespace
