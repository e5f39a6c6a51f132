// A game closed at any moment of a victory keeps either the progress from before the win or the
// whole win: the next level open, the stars recorded and the coins paid, never a part of them.
#include <gtest/gtest.h>

#include "battle/GameController.h"
#include "levelmap/lc_data.h"
#include "save_support.h"
#include "scenes/battle.h"

using namespace save_test;

namespace {

struct Progress {
  int coins = 0;
  int max_level = 0;
  bool won = false;  // the level played has been won
  int stars = 0;
  bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
  return os << "{coins " << p.coins << ", maxLevel " << p.max_level << ", won " << p.won << ", stars " << p.stars
            << "}";
}

Progress stored(platform::SqliteStore& s, int level) {
  auto lc = parsed(s, "levelcontroller");
  return {s.get_int_or("coins", -1), lc["maxLevel"].get<int>(), lc["Ya_Lo_Pase"][level].get<bool>(),
          lc["starts"][level].get<int>()};
}

TEST(VictoryStore, ClosedAtAnyMomentKeepsTheOldProgressOrTheWholeWin) {
  constexpr int kLevel = 1, kUnit = 10;
  // Frames after the winning kill: the slow opening, the panel, the bar, between the stars of
  // the payout, the closing, the buttons, and long after the end.
  for (int cut : {20, 75, 120, 160, 185, 215, 260, 400}) {
    SCOPED_TRACE("closed " + std::to_string(cut) + " frames after the win");
    TempDir dir;
    Progress before, after;
    {
      auto h = boot(dir.file());
      scenes::start_level(h->scene(), kLevel);
      h->frames(1);
      GameController& gc = *GameController::instance;
      gc.PointsForNextLevel[kLevel] = 1;
      gc.GiftCoinsPassLevel[kLevel] = kUnit;
      gc.ResetShoots();
      for (int i = 0; i < gc.disparos[kLevel]; ++i) gc.agreeShoot();  // on par: three stars
      before = stored(h->store(), kLevel);
      ASSERT_EQ(before, (Progress{150, 1, false, 0}));
      after = {before.coins + 6 * kUnit, kLevel + 1, true, 3};
      gc.ActualizarKills(1, false);
      for (int f = 0; f < cut; ++f) {
        h->frames(1);
        Progress now = stored(h->store(), kLevel);
        ASSERT_TRUE(now == before || now == after) << "frame " << f + 1 << ": " << now;
      }
    }  // the game closes here
    auto st = platform::SqliteStore::open(dir.file());
    Progress kept = stored(*st, kLevel);
    EXPECT_TRUE(kept == before || kept == after) << kept;
    if (cut >= 260) {
      EXPECT_EQ(kept, after);
    }
  }
}

}  // namespace
